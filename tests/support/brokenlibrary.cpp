// A stand-in for a system library that loads but offers none of the
// library's functions: the menu must go on without it.
extern "C" int BrokenLibraryOffersNothing()
{
    return 0;
}
