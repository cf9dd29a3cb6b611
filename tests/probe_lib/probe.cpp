// A tiny library that the library-loading tests load from the folder of
// the test programs, as the program loads its link library.
extern "C" int vtProbeAnswer(int x) { return x * 2 + 1; }
