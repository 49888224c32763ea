#pragma once
#include "domain/pessoas/DAOConcorrente.h"
#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QVariantMap>
#include <QSqlDatabase>
#include <optional>

// A competitor price survey: up to four competitors (letters A to D in the order held) and, per
// product, each competitor's price.
struct TPesquisaPreco {
    struct Produto {
        int cdProduto{};
        QString dsReferencia;
        QString nmProduto;
        QList<zv::Currency> precos; // one per competitor, in the competitors' order
        zv::Currency preco(qsizetype concorrente) const
        {
            return concorrente < precos.size() ? precos[concorrente] : zv::Currency();
        }
    };
    int id{}; // 0: a new survey (its number is taken at the save)
    QDate dtCadastro;
    int cdUsuario{};
    QList<TConcorrente> concorrentes;
    QList<Produto> produtos;

    // A stored survey as it was loaded (TDAOPrecoConcorrente::carrega), its rows as the save binds
    // them: the save of a stored survey writes only what the user changed from it.
    struct Copia {
        QDate dtCadastro;
        QList<QVariantMap> concorrentes;
        QList<QVariantMap> precos;
    };
    std::optional<Copia> carregada;

    bool nova() const { return id <= 0; }
};

// The one writer of PrecoConcorrente, ConcorrentesCotacao and ItePrecoConcorrente. Each operation
// runs in a transaction of its own on `db`, or joins the one the caller has open there.
class TDAOPrecoConcorrente {
public:
    static constexpr int MaxConcorrentes = 4;

    // The checks before the transaction: a competitor and a product at least, at most four
    // competitors, none twice, prices finite and not negative. zv::Erro names the field.
    static void verificaValores(const TPesquisaPreco& p);

    // Saves the survey and answers its number. A new one takes the next number inside the
    // transaction (zv::db::proximaChave), so two workstations saving at once keep both. A stored one
    // (loaded: p.carregada) writes only what the user changed from its copy as loaded: its date,
    // the competitors and prices added, removed or changed, the saving user as the change's stamp;
    // the rest keeps what is stored. It is refused (zv::db::CopiaVencida, nothing written) when the
    // survey was deleted or another station changed what the user changed. Prices are kept to two
    // decimals. Event row "Inclusão/Alteração preços concorrentes" (empty option).
    static int salva(const QSqlDatabase& db, const TPesquisaPreco& p);

    // The survey: competitors by ascending code (A the lowest), products by group name and name,
    // with its copy as loaded; none when the number has no survey.
    static std::optional<TPesquisaPreco> carrega(const QSqlDatabase& db, int id);
    // The survey's rows as a save binds them: its competitors, and one price per competitor and
    // product.
    static QList<QVariantMap> copiaConcorrentes(const TPesquisaPreco& p);
    static QList<QVariantMap> copiaPrecos(const TPesquisaPreco& p);

    // Removes the survey with its competitors and prices, with the event row; zv::db::CopiaVencida,
    // nothing written, when the survey is gone already.
    static void exclui(const QSqlDatabase& db, int id, int cdUsuario);

    static bool cotacaoExiste(const QSqlDatabase& db, int id);
    // The number a new survey is shown (the largest plus one, 1 when there is none).
    static int ultimoLancamento(const QSqlDatabase& db);

    // The surveys registered in a period (whole dates), by date: number, date and saving user's name.
    struct Linha {
        int id{};
        QDate data;
        QString usuario;
    };
    static QList<Linha> consulta(const QSqlDatabase& db, const QDate& de, const QDate& ate);

    // An active product of item type "00" for the survey: code, reference, description, real stock.
    struct ProdutoAtivo {
        int cdProduto{};
        QString dsReferencia;
        QString nmProduto;
        double nrQtdReal{};
    };
    static std::optional<ProdutoAtivo> produto(const QSqlDatabase& db, int cdProduto);
};
