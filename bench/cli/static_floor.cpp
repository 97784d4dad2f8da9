// The start-up floor that tesmora-check is measured against: a static
// program that does nothing.
int main() {
    return 0;
}
