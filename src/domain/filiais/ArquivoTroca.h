#pragma once
#include <QByteArray>
#include <QString>

class TDOMProduto;
class TCliente;

// The branch exchange file: one JSON object per line (CR LF), pure ASCII, members in the order of
// the entity's fields, names possibly repeated (an entity's own field and its base's). Written and
// read by our own streaming writer and reader, since a JSON object type would lose the order and
// the repeated names.
namespace zv::filiais {

// Column 1 of a comparison row whose registration an import will create.
inline const QString MarcaInclusao = QStringLiteral("<< INCLUSÃO AO IMPORTAR >>");
// The import log, in the program folder, rewritten by every product or customer import.
inline const QString NomeLogImportacao = QStringLiteral("log_importacao_produtos.txt");

// The JSON text of one product or customer, without the line break.
QByteArray produtoParaJson(const TDOMProduto& produto);
QByteArray clienteParaJson(const TCliente& cliente);

// One line read back (a trailing CR or LF is ignored). A line that is empty or is not a JSON
// object throws zv::Erro with the reason.
TDOMProduto produtoDeJson(const QByteArray& linha);
TCliente clienteDeJson(const QByteArray& linha);

} // namespace zv::filiais
