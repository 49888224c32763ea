#pragma once
#include "frame/store/ConsultaPreparada.h"

#include <QDate>
#include <QHash>
#include <QVariantMap>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace zv::db {
class Transacao;
}

namespace zv::precos {

// The product list of the scheduling page.
enum class ModoBuscaPromocao { Codigo, Descricao, CodigoBarras, Referencia, DescricaoContendo };
struct FiltroProdutosPromocao {
    bool somenteAtivos = true;
    ModoBuscaPromocao modo = ModoBuscaPromocao::Descricao;
    QString texto;        // matched literally (quotes, "%" and "_" included)
    int cdGrupo = -1;     // each filter only when above 0
    int cdSubGrupo = -1;
    int cdFornecedor = -1;
};
ConsultaPreparada consultaProdutosPromocao(const FiltroProdutosPromocao& f);

// The promotion list of the consult page.
struct FiltroPromocoes {
    bool ativas = false;  // running promotions; otherwise the scheduled ones
    bool periodo = false; // the period pickers filter
    QDate inicio;
    QDate fim;
    QDate hoje;           // the server's date
    bool porCodigo = true;
    QString texto;        // code, or description prefix matched literally; a leading "%": anywhere
};
ConsultaPreparada consultaPromocoes(const FiltroPromocoes& f);

// The print of the promotions of a period: by start (`porInicio`) or end date; `situacao` 0 all,
// 1 scheduled, 2 running.
ConsultaPreparada consultaRelatorioPromocoes(int situacao, bool porInicio, const QDate& inicio, const QDate& fim);

// Whether the product already holds a promotion (a price and both dates).
bool produtoTemPromocao(const QSqlDatabase& db, int cdProduto);

// One row of a promotion grid.
struct LinhaPromocao {
    int cdProduto = 0;
    double varejo = 0;  // promotional prices, two decimals
    double atacado = 0;
    QDate inicio;
    QDate fim;
};

// A promotion row as the screen listed it (TDAOProduto::CopiaPromocao), with the product's name for
// a refusal; by product code.
struct PromocaoListada {
    QString nome;
    QVariantMap valores;
};
using PromocoesListadas = QHash<int, PromocaoListada>;
// The product's promotion row as listed now (an empty copy when it has none).
PromocaoListada promocaoListada(const QSqlDatabase& db, int cdProduto, const QString& nome);

// The writes of the promotions screen. Each runs in one transaction on `db` and writes, per
// product changed, the promotion row's XML snapshot in the event log (option "1", the product
// as the launch, the run date and the server's time); a failure rolls everything back and reaches
// the caller. Each first locks the promotion rows of its products in code order and refuses
// (zv::db::CopiaVencida naming the product, nothing written) one that another station changed since
// the screen listed it (`listadas`).
struct GravacaoPromocoes {
    QSqlDatabase db;
    int cdUsuario = 0;
    QDate dataExecucao; // the run date: event rows and the products' change date

    // Checks of a grid before saving: codes, finite not negative prices, both dates, start not
    // after end (zv::Erro naming the product).
    static void verifica(const QList<LinhaPromocao>& linhas);
    // Scheduling page: every row scheduled ("Criação de Promoção"), its product marked changed
    // today and active.
    void agenda(const QList<LinhaPromocao>& linhas, const PromocoesListadas& listadas) const;
    // Consult page: every listed row rescheduled ("Alteração de Promoção"), a running one staying in
    // force while its new dates cover the run date; promotions not listed stay as they are.
    void altera(const QList<LinhaPromocao>& linhas, const PromocoesListadas& listadas) const;
    // Start now: scheduled promotions of `codigos` run from `hoje` ("Ativação de Promoção").
    // Answers how many changed.
    int ativa(const QList<int>& codigos, const PromocoesListadas& listadas, const QDate& hoje) const;
    // End now: running promotions with a retail price of `codigos` end ("Desativação de
    // Promoção"). Answers how many changed; one without a retail price stays as it is.
    int desativa(const QList<int>& codigos, const PromocoesListadas& listadas) const;

private:
    void registra(const QString& evento, int cdProduto) const;
    void confere(zv::db::Transacao& t, QList<int> codigos, const PromocoesListadas& listadas) const;
};

} // namespace zv::precos
