// gv_model_exporter IN OUT FORMAT: converts a model through assimp's own
// exporter, so that the tests read files that assimp writes (FBX).
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <assimp/Exporter.hpp>
#include <assimp/Importer.hpp>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(argv[1], 0);
    if (!scene) {
        std::cerr << importer.GetErrorString() << "\n";
        return 1;
    }
    Assimp::Exporter exporter;
    if (exporter.Export(scene, argv[3], argv[2]) != AI_SUCCESS) {
        std::cerr << exporter.GetErrorString() << "\n";
        return 1;
    }
    return 0;
}
