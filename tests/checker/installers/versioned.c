/* A 32-bit program that does nothing: what its version information says is
   what the checker is given to read. */
int main(void)
{
    return 0;
}
