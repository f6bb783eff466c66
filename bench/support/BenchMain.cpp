// The main of every benchmark program.

#include "bench/support/BenchApp.h"

int main(int argc, char **argv) { return bench::Main(argc, argv); }
