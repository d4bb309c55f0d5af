#include "run/program.h"

int main() { return missiongen::run_program(); }
