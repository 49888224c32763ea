#pragma once
#include <QString>

namespace zv::cadprodutos::filiais {

// Column 1 of a comparison row whose registration an import will create.
inline const QString MarcaInclusao = QStringLiteral("<< INCLUSÃO AO IMPORTAR >>");
// The import log, in the program folder, rewritten by every product or customer import.
inline const QString NomeLogImportacao = QStringLiteral("log_importacao_produtos.txt");

} // namespace zv::cadprodutos::filiais
