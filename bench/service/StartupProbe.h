#pragma once

class QApplication;

// Watches for the first window of the given class to be shown, then prints the time since
// KESTRUM_BENCH_START_NS (set by the runner just before it started this process), the processor
// time and the peak memory so far, and ends the program.
void reportFirstWindow(QApplication& application, const char* windowClass);
