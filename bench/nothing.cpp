// The yardstick of one command: a program that does nothing, linked as nianli
// is, so that what it costs is the cost of starting a process here.
int main() {}
