// The program of a page library's link check (src/CMakeLists.txt): it
// runs nothing; linking every object of one subsystem's pages without the
// window is the check.
int main()
{
    return 0;
}
