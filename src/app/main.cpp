// Entry point of Talvenor Viewer.
#include "app/EntryPoint.h"

int main(int argc, char **argv)
{
    return EntryPoint::programMain(argc, argv);
}
