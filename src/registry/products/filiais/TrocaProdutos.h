#pragma once
#include "domain/produtos/Produto.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

// The data work of the product exchange between branches, free of widgets. Every operation runs
// on the calling thread's own connection (ConexaoAtual), so a worker thread uses its own.
namespace zv::cadprodutos::filiais {

// Items of the search kind, in the order of cbxTipoPesquisa.
enum class PesquisaProduto { Codigo, Descricao, Grupo, SubGrupo, Fornecedor, Fabricante };

// Active products with a group, a subgroup, a supplier and a maker, changed or created in the
// period, whose field of the search kind starts with `texto` (case and accents ignored), in code
// order: (code, name).
QList<QPair<int, QString>> pesquisarProdutos(PesquisaProduto tipo, const QString& texto, const QDate& inicio,
                                             const QDate& fim);

// The matching key chosen in each radio group (the item index).
struct ChavesComparacao {
    int produto = 0;    // Código, Descrição, Referência
    int grupo = 1;      // Código, Descrição
    int subGrupo = 1;   // Código, Descrição
    int fornecedor = 2; // Código, Nome, CNPJ
    int fabricante = 2; // Código, Nome, CNPJ
    int ncm = 0;        // Código, Descrição
};

// The local registration matching one from the file by the chosen key: its code, 0 (or an empty
// text for the NCM) when there is none. When several match, the first the database returns wins.
int localizarProduto(const TDOMProduto& produto, int chave);
int localizarGrupo(const TGrupo& grupo, int chave);
int localizarSubGrupo(const TSubgrupo& subGrupo, int chave);
int localizarFornecedor(const TPessoa& fornecedor, int chave);
int localizarFabricante(const TPessoa& fabricante, int chave);
QString localizarNCM(const TNcm& ncm, int chave);

// The comparison of a file with the local registry, one line after the other. Each registration
// met for the first time (by the file's code; NCMs by their text) gives one row of its grid:
// the file's view and the local one, or MarcaInclusao when the import would create it.
class TComparacaoProdutos {
public:
    enum Grade { Produto, Grupo, SubGrupo, Fornecedor, Fabricante, NCM, QuantasGrades };
    struct Linha {
        Grade grade;
        QString arquivo;
        QString local;
    };

    explicit TComparacaoProdutos(const ChavesComparacao& chaves) : m_chaves(chaves) {}
    // The rows the product adds, in grid order.
    QList<Linha> compara(const TDOMProduto& produto);

private:
    bool jaComparado(Grade grade, const QString& chave);

    ChavesComparacao m_chaves;
    QList<QString> m_vistos[QuantasGrades];
};

// Imports one product of the file: its unit, group, subgroup (under the resolved group), supplier,
// maker, NCM and ICMS rate are matched with local registrations or created, its CST converted;
// then the product is updated under the local code or inserted. The ingredients of its formula are
// matched by the product's key: when one is not found here the formula is left as the branch has it
// (none for a new product). Answers the log lines: the product's, then one per ingredient not found.
// A failed save of the product is a log line; any other failure throws.
QStringList importarProduto(TDOMProduto produto, const ChavesComparacao& chaves);

} // namespace zv::cadprodutos::filiais
