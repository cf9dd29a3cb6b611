// What the CONTROL and FAIL page loaders share: the keyword test, the
// resolution of a simulator variable named in field 2, the "/" label mark,
// and the series of definition files of .\configs\.
//
// A stored line is a list of comma-separated fields (FieldComma), upper
// case. Field 1 is a label or a keyword. An entry line that named a known
// variable in field 2 is rebuilt as
//   label, offset, size, field a, field b
// with the offset in upper-case hexadecimal without leading zeros ("56B1")
// and the size "1", "2", "4", "8", or "." and the bit number (".3"): the
// same form in which a line may give an offset directly.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Number of "/" in text.
int CountSlash(std::string_view text);

// True when field 1 followed by "#" occurs anywhere in keywords
// ("PAGE#SPACE#RETURN#COMMAND#=#"): so an empty field 1 and the tail of a
// keyword ("AGE", "E") count as keywords too.
bool IsKeywordField(std::string_view field1, std::string_view keywords);

// Field 2 of the stored line, blanks removed at both ends, names a variable
// when it is none of "GOTO", "", "PAGE", "COMMAND", is longer than 4
// characters, (with skipAtaRefs) does not have its first "-" as its third
// character (an ATA reference such as "26-15"), and GetVar gives a value for
// it. Then the line is rebuilt as field 1, the variable's offset and size,
// and: field 3 and field 4 when field 3 is not empty; "1,0" when fields 3
// and 4 are both empty; field 4 and field 5 otherwise. Further fields are
// dropped. Otherwise the line is left as it is. A successful lookup also
// subscribes the variable's page in the value cache.
void ResolveVariable(std::string& stored, bool skipAtaRefs);

// Puts "/" before the first comma of the stored line when field1 holds no
// "/" and the line holds a comma (the "/" is the line break of a button).
void MarkLabel(std::string& stored, std::string_view field1);

// The definition files to read, as names for ResolvePath: .\configs\<first>
// and then every other file of .\configs\ that matches pattern, in listing
// order. The listing entry that is first itself (exactly, or the same file
// under another case of its name) is not read twice.
std::vector<std::string> DefinitionFiles(std::string_view first, std::string_view pattern);
