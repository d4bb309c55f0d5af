#include "run/program.h"

int main(int argc, char** argv) { return missiongen::run_program(argc, argv); }
