#pragma once
#include "pricing/etiquetas/LinhasEtiqueta.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <memory>
#include <utility>

namespace zv::rel {
class Relatorio;
}

// The label sheets the label screen prints through the report engine (pages 1 and 2), and the
// reads they need. Each sheet is one report page of the sheet's size.
namespace zv::precos::etiquetas {

// Page 1's choices (code, name), by name.
QList<std::pair<int, QString>> produtosDireto(const QSqlDatabase& db);
QList<std::pair<int, QString>> tiposCliente(const QSqlDatabase& db);
QList<std::pair<int, QString>> clientesDireto(const QSqlDatabase& db);
// The active customers of a customer type, with their address, by name.
QList<PessoaEtiqueta> clientesDoTipo(const QSqlDatabase& db, int tipo);
// One customer with the address (any state); none when missing.
std::optional<PessoaEtiqueta> clienteDireto(const QSqlDatabase& db, int cdPessoa);

// Two labels of one product side by side: code, description, price.
std::unique_ptr<zv::rel::Relatorio> folhaProduto(const ProdutoEtiqueta& p);
// Address labels two per strip, one strip per page.
std::unique_ptr<zv::rel::Relatorio> folhaEnderecos(const QList<PessoaEtiqueta>& pessoas);
// One address label twice side by side.
std::unique_ptr<zv::rel::Relatorio> folhaEnderecoDuplo(const PessoaEtiqueta& p);
// Ten small labels of one product: the code (or the description in 8 pt) and, when asked, the price.
std::unique_ptr<zv::rel::Relatorio> folhaPequena(const ProdutoEtiqueta& p, bool descricao, bool preco);

// A row of page 2's product grid.
struct LinhaEspecifica {
    QString codigo;
    QString descricao;
    QString preco;      // as the search gave it
    QString referencia;
    QString fornecedor; // supplier code
    int folhas = 0;
};
enum class TipoEspecifica { Pequena, Preco, SemPreco, Referencia };
// One sheet of page 2's label kinds; `empresa` is the company name some kinds print.
std::unique_ptr<zv::rel::Relatorio> folhaEspecifica(TipoEspecifica tipo, const LinhaEspecifica& l, const QString& empresa);

} // namespace zv::precos::etiquetas
