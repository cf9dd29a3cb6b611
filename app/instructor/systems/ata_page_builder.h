// The ATA page builder: a type's failure table configs/ata/ata<type>.csv
// (comma-separated, no quoting) turned into failure pages in the page
// grammar of the failure loader: a chapter index ("21 AIR COND=,goto,ATA21"),
// one "page,ATA<chapter>" per run of items of a chapter, a title line per
// failure and one line per failure mode, whose code (chapter, section,
// subject, mode number) the failure engine writes into "atacode".
//
// Written in configs/ata/: atahead<type>.txt (index), atacore<type>.txt
// (pages), ata<type>.txt (both); installed as configs/ata<type>.txt and
// configs/ata.txt, with the description file configs/ata/ata<type>desc.txt
// copied to configs/ata<type>desc.txt and configs/atadesc.txt.
//
// Mode numbers are decimal (mode 10 of code 2100011 is 210001110): the
// codes are read back as leading numbers, so a hexadecimal letter would cut
// the code short. The four installed files are written to temporaries
// first and renamed into place only when all four were written, so the
// failure pages never mix two builds; a missing description file stops the
// build before anything is written.
#pragma once

#include <string>

// Builds and installs the pages of `type`. False (with a log line) when the
// table is missing or empty, the description file is missing, or a file
// could not be written; nothing is installed then.
bool BuildAtaPages(const std::string& type);

// BuildAtaPages when the table or the type's hand-written pages
// configs/ata/ataextra<type>.txt are newer than configs/ata/ata<type>.txt,
// or that file is missing. The hand-written pages (failure-page lines:
// index lines "label=,goto,<page>" before their first "page" line, then
// pages) are merged into the built file and its installed copies: their
// index lines after the chapter index, their pages after the chapter
// pages. Run at start-up and at every configuration check.
void RebuildAtaPagesIfStale(const std::string& type);
