#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

// A supplier price quotation as the quotation screen and the minimum and maximum stock screen write
// it through TDAOCotacao: the products to buy and, per supplier (known by its letter, in order from
// "A"), the unit price without IPI and the IPI rate of each product.

// One supplier's offer for one product.
struct TPrecoCotacao {
    double vlPreco{}; // unit price without IPI; 0 when the supplier gave none
    double nrIPI{};   // percent
};

struct TFornecedorCotacao {
    int cdPessoa{};
    QString nmPessoa;
    double nrICMS{}; // percent, the same on every product of the supplier
};

struct TProdutoCotacao {
    int cdProduto{};
    QString dsReferencia;
    QString nmProduto;
    double nrQtd{};
    // One offer per supplier of the quotation, in the suppliers' order (missing ones count as 0).
    QList<TPrecoCotacao> precos;

    TPrecoCotacao preco(qsizetype fornecedor) const
    {
        return fornecedor < precos.size() ? precos[fornecedor] : TPrecoCotacao{};
    }
};

struct TCotacao {
    int nrCotacao{}; // 0: a new quotation (its number is taken at the save)
    QDate dtData;
    QList<TFornecedorCotacao> fornecedores; // letter order: A, B, C …
    QList<TProdutoCotacao> produtos;

    // A stored quotation as it was loaded (TDAOCotacao::carrega), its rows as the save binds them:
    // the save of a stored quotation writes only what the user changed from it.
    struct Copia {
        QDate dtData;
        QList<QVariantMap> itens;
        QList<QVariantMap> precos;
    };
    std::optional<Copia> carregada;

    bool nova() const { return nrCotacao <= 0; }
};

namespace zv::cotacao {
// The suppliers' letters: 24, without W and Y.
inline const QString Letras = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVXZ");
inline constexpr int MaxFornecedores = 24;
// The letter's position (0 for "A"), or -1 for a character that is no supplier letter.
inline int posicaoLetra(QChar letra) { return static_cast<int>(Letras.indexOf(letra.toUpper())); }
// The event-log option of quotations and of the orders they generate.
inline constexpr auto OpcaoEvento = "6";
} // namespace zv::cotacao
