/*
 * Loads a model with assimp and flattens its node tree into a single ImportedMesh. ReadModelScene
 * converts the materials first, in scene order, then walks the nodes from the root, multiplying
 * transforms on the way down and appending vertices and triangles. Triangles refer to materials by
 * assimp's own index, so the material list must keep that order and length. The editor's extras
 * are read from the file separately, and one base-colour image is picked at the end.
 */
#include "interchange/assimp_scene.h"

#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <assimp/Importer.hpp>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "interchange/gltf_extras.h"

namespace gv {

namespace {

// Only a glTF can hold the editor's extras.
GltfExtras ExtrasOf(const std::string& path) {
    // The test covers all-lower and all-upper extensions; a file named otherwise gets empty extras
    // and is not opened a second time.
    const std::string extension = std::filesystem::path(path).extension().string();
    if (extension != ".gltf" && extension != ".glb" && extension != ".GLTF" && extension != ".GLB") return {};
    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    return ReadGltfExtras(bytes);
}

aiColor4D BaseColour(const aiMaterial& material) {
    aiColor4D colour(1, 1, 1, 1);
    // The diffuse colour is the fallback for materials without a base colour, and the initial
    // white remains when neither is present.
    if (material.Get(AI_MATKEY_BASE_COLOR, colour) != AI_SUCCESS) material.Get(AI_MATKEY_COLOR_DIFFUSE, colour);
    return colour;
}

std::optional<aiString> BaseColourTexture(const aiMaterial& material) {
    aiString path;
    for (aiTextureType type : {aiTextureType_BASE_COLOR, aiTextureType_DIFFUSE})
        if (material.GetTextureCount(type) > 0 && material.GetTexture(type, 0, &path) == AI_SUCCESS) return path;
    return std::nullopt;
}

ImportedMaterial MaterialOf(const aiMaterial& material, const GltfExtras& extras, size_t index) {
    const aiColor4D colour = BaseColour(material);
    ImportedMaterial out{colour.r, colour.g, colour.b, BaseColourTexture(material).has_value(), std::nullopt};
    // Both the name and the index are handed over for the lookup of the material's word in the
    // extras.
    out.word = MaterialWordOf(extras, material.GetName().C_Str(), index);
    return out;
}

// An embedded image is written out as the file it was; one beside the model
// is named by its path there.
void FindImage(const aiScene& scene, const std::string& modelPath, const std::string& imageBase,
               ImportedMesh& mesh) {
    // The first usable image ends the search, because the mesh holds a single image path.
    // Materials without a texture, or with raw texels, are passed over.
    for (unsigned i = 0; i < scene.mNumMaterials && mesh.imagePath.empty(); ++i) {
        const auto texture = BaseColourTexture(*scene.mMaterials[i]);
        if (!texture) continue;
        if (const aiTexture* embedded = scene.GetEmbeddedTexture(texture->C_Str())) {
            if (embedded->mHeight != 0) continue;  // raw texels: no file to hand on
            mesh.imagePath = imageBase + "." + (embedded->achFormatHint[0] ? embedded->achFormatHint : "img");
            // For a compressed embedded texture assimp sets mHeight to 0 and stores the size in
            // bytes in mWidth, hence the single count here. With the base "ship-image" and the
            // hint "png" the file is "ship-image.png".
            std::ofstream(mesh.imagePath, std::ios::binary)
                .write(reinterpret_cast<const char*>(embedded->pcData), embedded->mWidth);
            // Set for the file written here and not for an image beside the model, so the two
            // cases can be told apart later.
            mesh.imageTemporary = true;
        } else {
            mesh.imagePath = (std::filesystem::path(modelPath).parent_path() / texture->C_Str()).string();
        }
    }
}

// A transform that mirrors turns the winding, which is turned back.
void AddMesh(const aiMesh& in, const aiMatrix4x4& transform, ImportedMesh& mesh) {
    // Face indices count from 0 within their own mesh, so they are shifted by the vertices already
    // merged: after 10 vertices, index 2 becomes 12. This must be taken before the loop below adds
    // more.
    const uint32_t first = static_cast<uint32_t>(mesh.vertices.size());
    for (unsigned i = 0; i < in.mNumVertices; ++i) {
        const aiVector3D p = transform * in.mVertices[i];
        const aiVector3D uv = in.HasTextureCoords(0) ? in.mTextureCoords[0][i] : aiVector3D();
        mesh.vertices.push_back({p.x, p.y, p.z, uv.x, uv.y});
    }
    // A negative determinant means the transform reflects. Swapping the last two corners, 0 1 2 to
    // 0 2 1, restores the facing that the reflection reversed.
    const bool mirrored = transform.Determinant() < 0;
    for (unsigned f = 0; f < in.mNumFaces; ++f) {
        const aiFace& face = in.mFaces[f];
        // Points and lines survive triangulation as faces with one or two indices. They are
        // counted but give no triangle, while their vertices stay in the mesh.
        if (face.mNumIndices == 1) ++mesh.pointCount;
        if (face.mNumIndices == 2) ++mesh.lineCount;
        if (face.mNumIndices != 3) continue;
        const unsigned b = mirrored ? 2 : 1, c = mirrored ? 1 : 2;
        mesh.triangles.push_back(
            {{first + face.mIndices[0], first + face.mIndices[b], first + face.mIndices[c]}, in.mMaterialIndex});
    }
}

void AddNode(const aiScene& scene, const aiNode& node, const aiMatrix4x4& parent, ImportedMesh& mesh) {
    // The parent stands on the left so that a vertex gets the node's own transform first and the
    // ancestors' afterwards. A mesh used by two nodes is appended twice, once under each
    // transform.
    const aiMatrix4x4 transform = parent * node.mTransformation;
    for (unsigned i = 0; i < node.mNumMeshes; ++i) AddMesh(*scene.mMeshes[node.mMeshes[i]], transform, mesh);
    for (unsigned i = 0; i < node.mNumChildren; ++i) AddNode(scene, *node.mChildren[i], transform, mesh);
}

}  // namespace

std::variant<ImportedMesh, std::string> ReadModelScene(const std::string& path, const std::string& imageBase) {
    // The importer owns the scene and frees it on return, so the result holds copies, the error
    // text included.
    Assimp::Importer importer;
    // Flipped texture coordinates run from the image's top row, as the texture's rows do.
    const aiScene* scene = importer.ReadFile(path, aiProcess_Triangulate | aiProcess_FlipUVs);
    if (!scene || !scene->mRootNode || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE))
        return std::string(importer.GetErrorString());
    const GltfExtras extras = ExtrasOf(path);
    ImportedMesh mesh;
    for (unsigned i = 0; i < scene->mNumMaterials; ++i)
        mesh.materials.push_back(MaterialOf(*scene->mMaterials[i], extras, i));
    // A scene without materials still gets one default entry, so material index 0 exists.
    if (mesh.materials.empty()) mesh.materials.emplace_back();
    AddNode(*scene, *scene->mRootNode, aiMatrix4x4(), mesh);
    mesh.textureName = extras.textureName;
    FindImage(*scene, path, imageBase, mesh);
    return mesh;
}

}  // namespace gv
