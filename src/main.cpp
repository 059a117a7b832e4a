// Options, the front-end, the program's run and its exit code.
#include "program.h"

int main() {
  Program program;
  (void)program;
  return 0;
}
