// vexlor-log, the keeper of the emulator's log: a program of its own, without Qt,
// so that it starts at once and holds little while the emulator runs.
#include "launch/LogKeeper.h"

int main(int argc, char *argv[])
{
    return RunLogKeeper(argc, argv);
}
