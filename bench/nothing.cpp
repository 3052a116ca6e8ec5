// The yardstick of one command: a program that does nothing, linked as nianli
// is (nianli_link: on Linux, with the shared C library), so that what it costs
// is the cost of starting such a process here, the C library's loading included.
int main() {}
