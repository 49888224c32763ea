#pragma once
#include <QIdentityProxyModel>
#include <QWidget>
#include <functional>

class QDateEdit;
class QLineEdit;
class QSqlQueryModel;
class QTableView;
class TGrupoOpcoes;

namespace zv::caixa {

// The book's list as shown: dates "dd/mm/yyyy", amounts with two decimals (sorted as numbers).
class TModeloLivroCofre : public QIdentityProxyModel {
    Q_OBJECT
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
};

// "Saldos do Cofre": the safe's cash book of a period, filtered by type, with its balances.
class TPaginaSaldosCofre : public QWidget {
    Q_OBJECT
public:
    explicit TPaginaSaldosCofre(QWidget* parent = nullptr);

    // Lists the book and computes the three balances; then runs `aoAtualizar` (the cash prints enable "Imprimir" through it).
    void AtualizaCofre();
    std::function<void()> aoAtualizar;

    QDateEdit* DtInicial2;
    QDateEdit* DtFinal2;
    TGrupoOpcoes* RadioGroup1;
    TGrupoOpcoes* RgEsp;
    QTableView* DBGrid2;
    QLineEdit* EdtDinheiro;
    QLineEdit* EdtCheque;
    QLineEdit* EdtSaldoCaixa;
    QLineEdit* EdtSaldoAnterior;
    QSqlQueryModel* ADOQryPegaEstado;

private:
    TModeloLivroCofre* m_modelo;
};

} // namespace zv::caixa
