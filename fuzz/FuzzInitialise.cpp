#include "FuzzSupport.h"

// Called once by libFuzzer's driver, before the first input.
extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    fuzzsupport::initialiseProcess();
    return 0;
}
