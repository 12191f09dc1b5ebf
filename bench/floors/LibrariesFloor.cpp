// Start-up floor: the dynamic loader's work for the game's libraries and nothing else.
int main() { return 0; }
