#pragma once
// Registers every port's implementation, in a fixed order, then checks that none is missing. The
// program calls it once before its first window; the tests' environment calls it once too.
void Register_Program_Ports();
