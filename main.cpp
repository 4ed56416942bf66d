#include <cstdio>

int main()
{
    std::puts("Veltrano: the application window is not built yet; this build holds the drawing layer only.");
    return 0;
}
