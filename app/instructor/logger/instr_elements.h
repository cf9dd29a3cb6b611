// Two fixed sketches in page units with the 2-D primitives: kind 1 a grey
// cone of lines opening to the left from (0, 100); kind 2 seven aircraft
// symbols in three streams toward a runway outline. Other kinds draw
// nothing.
#pragma once

void InstrElements(double kind);
