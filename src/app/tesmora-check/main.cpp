/*
 * Hands the arguments to CheckCommand::Main and returns its exit status.
 */
#include "app/tesmora-check/CheckCommand.h"

int main(int argc, char** argv) {
    return tesmora::CheckCommand::Main(argc, argv);
}
