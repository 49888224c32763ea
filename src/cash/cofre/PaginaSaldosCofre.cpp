/*
 * Shows the safe's cash book for a period, with its balances below the grid. Changing a date or a
 * filter runs AtualizaCofre, which queries the list and the balances with the same connection,
 * period and type, so the two describe the same selection. The rows pass through
 * TModeloLivroCofre, which formats them for display and leaves the source model's values alone.
 * The constructor runs no query: the grid stays empty until a filter changes or AtualizaCofre is
 * called from outside.
 */
#include "cash/cofre/PaginaSaldosCofre.h"

#include "cash/cofre/DAOMovCaixa.h"
#include "frame/data/Conexoes.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/PecasTela.h"
#include "platform/core/Currency.h"
#include "platform/db/Consulta.h"
#include "platform/db/ModeloInteiro.h"
#include "platform/db/Relogio.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QSqlQueryModel>
#include <QVBoxLayout>

namespace zv::caixa {

// Only the display text of columns 1 and 3 is rewritten; other roles return the source's value, so
// code asking for those still gets a real date or number. An amount of 12.5 is shown as "12,50". A
// null is returned as it came, which leaves the cell empty instead of showing a zero.
QVariant TModeloLivroCofre::data(const QModelIndex& indice, int papel) const
{
    if (papel == Qt::TextAlignmentRole && indice.column() == 3)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    const QVariant v = QIdentityProxyModel::data(indice, papel);
    if (papel != Qt::DisplayRole || v.isNull())
        return v;
    if (indice.column() == 1)
        return zv::db::momentoDe(v).date().toString(QStringLiteral("dd/MM/yyyy"));
    if (indice.column() == 3)
        return zv::Currency::deVariant(v).formata(2);
    return v;
}

namespace {

QLineEdit* caixaSaldo(QWidget* pai, const char* nome)
{
    auto* e = new QLineEdit(QStringLiteral("0,00"), pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    e->setMaximumWidth(140);
    return e;
}

} // namespace

TPaginaSaldosCofre::TPaginaSaldosCofre(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PaginaSaldosCofre"));
    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    DtInicial2 = CampoDataTela(this, "DtInicial2");
    DtFinal2 = CampoDataTela(this, "DtFinal2");
    DtInicial2->setDate(hoje);
    DtFinal2->setDate(hoje);
    RadioGroup1 = new TGrupoOpcoes(QStringLiteral("RadioGroup1"), QStringLiteral("Filtro"),
                                   {QStringLiteral("Nenhum"), QStringLiteral("Lançamentos de Crédito"),
                                    QStringLiteral("Lançamentos de Débito")},
                                   this);
    RadioGroup1->setItemIndex(0);
    // The means filter serves only the printed book; the list is never restricted by it.
    RgEsp = new TGrupoOpcoes(QStringLiteral("RgEsp"), QStringLiteral("Espécie (somente p impressão)"),
                             {QStringLiteral("Todos"), QStringLiteral("Somente Dinheiro"), QStringLiteral("Somente Cheque")}, this);
    RgEsp->setItemIndex(0);
    RgEsp->setVisible(false);
    RgEsp->setEnabled(false);

    // The whole period is listed: the last row of the book is reached at once, whatever its length.
    ADOQryPegaEstado = new zv::db::ModeloInteiro(this);
    m_modelo = new TModeloLivroCofre(this);
    // The grid is given the proxy and the queries go to the source, so each new query reaches the
    // grid already formatted.
    m_modelo->setSourceModel(ADOQryPegaEstado);
    DBGrid2 = GradeLeitura(this, "DBGrid2", m_modelo, true);
    EdtDinheiro = caixaSaldo(this, "EdtDinheiro");
    EdtCheque = caixaSaldo(this, "EdtCheque");
    EdtSaldoCaixa = caixaSaldo(this, "EdtSaldoCaixa");
    EdtSaldoAnterior = caixaSaldo(this, "EdtSaldoAnterior");
    // Hidden, yet AtualizaCofre fills it on each run, so its text can be read after a refresh.
    EdtSaldoAnterior->setVisible(false);

    auto* topo = new QHBoxLayout;
    topo->addWidget(RotuloCampo(this, "Label30", QStringLiteral("Período"), DtInicial2));
    topo->addWidget(DtInicial2);
    topo->addWidget(RotuloCampo(this, "Label31", QStringLiteral("a"), DtFinal2));
    topo->addWidget(DtFinal2);
    topo->addSpacing(12);
    topo->addWidget(RadioGroup1);
    topo->addWidget(RgEsp);
    topo->addStretch();
    auto* saldos = new QHBoxLayout;
    saldos->addStretch();
    saldos->addWidget(RotuloCampo(this, "Label32", QStringLiteral("Saldo Dinheiro R$"), EdtDinheiro));
    saldos->addWidget(EdtDinheiro);
    saldos->addWidget(RotuloCampo(this, "Label33", QStringLiteral("Saldo Cheque R$"), EdtCheque));
    saldos->addWidget(EdtCheque);
    saldos->addWidget(RotuloCampo(this, "Label34", QStringLiteral("Saldo Atual R$"), EdtSaldoCaixa));
    saldos->addWidget(EdtSaldoCaixa);
    saldos->addWidget(EdtSaldoAnterior);
    auto* l = new QVBoxLayout(this);
    l->addLayout(topo);
    l->addWidget(DBGrid2, 1);
    l->addLayout(saldos);

    // Connected after the initial dates and options are set, so building the page costs no
    // database read. Changing both dates refreshes twice, once for each signal.
    connect(DtInicial2, &QDateEdit::dateChanged, this, [this] { AtualizaCofre(); });
    connect(DtFinal2, &QDateEdit::dateChanged, this, [this] { AtualizaCofre(); });
    connect(RadioGroup1, &TGrupoOpcoes::clicado, this, [this] { AtualizaCofre(); });
    connect(RgEsp, &TGrupoOpcoes::clicado, this, [this] { AtualizaCofre(); });
}

void TPaginaSaldosCofre::AtualizaCofre()
{
    const QSqlDatabase db = ConexaoAtual();
    const int i = RadioGroup1->ItemIndex();
    // Index 1 lists credits and 2 debits; 0, or no selection at all, lists both.
    const TDAOMovCaixa::Filtro filtro = i == 1 ? TDAOMovCaixa::Filtro::Credito
                                        : i == 2 ? TDAOMovCaixa::Filtro::Debito
                                                 : TDAOMovCaixa::Filtro::Nenhum;
    const QDate inicio = DtInicial2->date(), fim = DtFinal2->date();
    ADOQryPegaEstado->setQuery(TDAOMovCaixa::lista(db, inicio, fim, filtro));
    // Titles, hidden column and widths address columns by number, and the model has none before
    // its first query, so they are set after setQuery.
    ADOQryPegaEstado->setHeaderData(0, Qt::Horizontal, QStringLiteral("Código"));
    DBGrid2->setColumnHidden(6, true);
    DBGrid2->setColumnWidth(0, 70);
    DBGrid2->setColumnWidth(2, 300);
    const TDAOMovCaixa::Saldos s = TDAOMovCaixa::saldos(db, inicio, fim, filtro);
    EdtSaldoAnterior->setText(s.anterior.formata(2));
    EdtSaldoCaixa->setText(s.atual.formata());
    EdtDinheiro->setText(s.dinheiro.formata());
    EdtCheque->setText(s.cheque.formata());
    // Runs last, when the list and the balances are already in place for the callback to read. It
    // may be left unset.
    if (aoAtualizar)
        aoAtualizar();
}

} // namespace zv::caixa

#include "moc_PaginaSaldosCofre.cpp"
