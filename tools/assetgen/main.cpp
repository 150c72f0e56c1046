#include "AssetCatalog.h"

#include <iostream>

// brine-assetgen ROOT: writes every generated asset under ROOT/assets.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cout << "usage: brine-assetgen OUTPUT_ROOT" << std::endl;
        return 2;
    }
    return writeAllAssets(argv[1]) ? 0 : 1;
}
