// The program of a layer's link check: it links every object of the layer
// and of the layers below it, with stand-ins for the up-calls that the
// layers above define. The link is the check; running it does nothing.
int main() { return 0; }
