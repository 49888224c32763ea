/*
 * Finds the receipts that paid one installment and, for a chosen receipt, the other items it paid.
 * The constructor only builds the widgets and keeps the installment's data as text; FormCreate
 * then fills the boxes, runs the receipt query and selects its first row. Clicking a receipt shows
 * its number and total, while opening the second tab queries the items of the grid's current
 * receipt. Both queries take their document test from mesmoDocumentoCortado, so what counts as the
 * same installment in one is what the other leaves out.
 */
#include "dialogs/busca/FrmBuscaRecibosParcelas.h"

#include "dialogs/busca/ConsultasBusca.h"

#include "domain/comum/Dominio.h"
#include "platform/core/Currency.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "frame/forms/PecasTela.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The grids show money and dates as the screens do, whatever the engine answers.
class ModeloRecibos : public QSqlQueryModel {
public:
    using QSqlQueryModel::QSqlQueryModel;
    QVariant data(const QModelIndex& indice, int papel) const override
    {
        const QVariant v = QSqlQueryModel::data(indice, papel);
        // Nulls pass through untouched, so an empty payment or date stays blank instead of being
        // formatted as a value.
        if (papel != Qt::DisplayRole || v.isNull())
            return v;
        const QString campo = record().fieldName(indice.column());
        // Columns are recognised by their SQL alias, not their position, so one model serves both
        // grids. Renaming "Pagto" or "Emissão" in either query would silently drop the formatting.
        if (campo == QLatin1String("Pagto"))
            return zv::Currency::deVariant(v).formata();
        if (campo == QString::fromUtf8("Emissão"))
            return zv::db::momentoDe(v).date().toString(QStringLiteral("dd/MM/yyyy"));
        return v;
    }
};

// The test "the receipt item's document is the installment's" beyond equality: the item's document
// up to its first "/", followed by "P", equals the installment's. Written from the installment's
// document so that both engines share it: "123/P" matches the items whose document begins "123/"
// (its first "/" there), "P" those without a "/"; any other document matches none this way.
struct MesmoDocumento {
    // A condition on the alias I, put into the WHERE text of both queries. It contains :prefixo
    // only when prefixo is not empty.
    QString sql;
    // The value to bind to :prefixo; empty means there is nothing to bind.
    QString prefixo;
};

MesmoDocumento mesmoDocumentoCortado(const QString& documento)
{
    // Without a final "P" no cut document can equal this one, so the condition is one that is
    // never true and only plain equality remains in the caller's query.
    if (!documento.endsWith(QLatin1Char('P')))
        return {QStringLiteral("1 = 0"), {}};
    const QString prefixo = documento.chopped(1);
    if (prefixo.isEmpty())
        return {QStringLiteral("I.dsDocumento NOT LIKE '%/%'"), {}};
    // The cut part ends at the item's first "/", so it holds exactly one, at its end. "123P" fails
    // for lack of the slash and "12/3/P" for having two.
    if (!prefixo.endsWith(QLatin1Char('/')) || prefixo.count(QLatin1Char('/')) != 1)
        return {QStringLiteral("1 = 0"), {}};
    // For "123/P" the prefix is "123/" and the test becomes SUBSTR(I.dsDocumento, 1, 4) = '123/':
    // "123/2" matches, "1234/2" does not.
    return {QStringLiteral("SUBSTR(I.dsDocumento, 1, %1) = :prefixo").arg(prefixo.size()), prefixo};
}

// Runs the query and hands its result over to the model, so the caller must bind every parameter
// before and not use the query afterwards. The model may load rows in blocks; fetching to the end
// makes rowCount() the full number, which the row checks here rely on.
void abre(QSqlQueryModel* modelo, zv::db::Consulta& consulta)
{
    consulta.executa();
    modelo->setQuery(std::move(consulta.query()));
    while (modelo->canFetchMore())
        modelo->fetchMore();
}

QLineEdit* caixa(QWidget* pai, const char* nome)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    QPalette p = e->palette();
    p.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xE1)); // info-tip background
    e->setPalette(p);
    return e;
}

} // namespace

TformBuscaRecibosParcelas::TformBuscaRecibosParcelas(QWidget* pai, const QString& dtVencimento, const QString& dsStatus,
                                                     const QString& dsDocumento, const QString& cdPessoa,
                                                     const QString& vlParcela, const QString& dsLancamento)
    : TTelaMdi(pai)
    , m_dtVencimento(dtVencimento)
    , m_dsStatus(dsStatus)
    , m_dsDocumento(dsDocumento)
    , m_cdPessoa(cdPessoa)
    , m_vlParcela(vlParcela)
    , m_dsLancamento(dsLancamento)
{
    setObjectName(QStringLiteral("formBuscaRecibosParcelas"));
    setWindowTitle(QStringLiteral("Lista de Recibos e Parcelas Relacionadas"));

    EdtLancamento = caixa(this, "EdtLancamento");
    EdtDocumento = caixa(this, "EdtDocumento");
    EdtAmortizacao = caixa(this, "EdtAmortizacao");
    EdtRecibo = caixa(this, "EdtRecibo");
    EdtValorRecibo = caixa(this, "EdtValorRecibo");
    auto* campos = new QGridLayout;
    // Each pair takes one grid column, label above box, in the order written here.
    const std::pair<const char*, QLineEdit*> rotulos[] = {{"Lançamento", EdtLancamento},
                                                          {"Documento", EdtDocumento},
                                                          {"Amortização da parcela", EdtAmortizacao},
                                                          {"Recibo", EdtRecibo},
                                                          {"Valor total do recibo", EdtValorRecibo}};
    int coluna = 0;
    for (const auto& [rotulo, edt] : rotulos) {
        auto* l = new QLabel(QString::fromUtf8(rotulo), this);
        l->setBuddy(edt);
        campos->addWidget(l, 0, coluna);
        campos->addWidget(edt, 1, coluna);
        ++coluna;
    }

    AdoQryConsulta = new ModeloRecibos(this);
    AdoQryConsulta->setObjectName(QStringLiteral("AdoQryConsulta"));
    ADOQryParcelas = new ModeloRecibos(this);
    ADOQryParcelas->setObjectName(QStringLiteral("ADOQryParcelas"));

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Created without a parent because addTab makes the tab widget its owner.
    auto* recibos = new QWidget;
    recibos->setObjectName(QStringLiteral("TabRecibos"));
    DBGrid1 = GradeLeitura(recibos, "DBGrid1", AdoQryConsulta, true);
    auto* l1 = new QVBoxLayout(recibos);
    l1->addWidget(DBGrid1);
    PageControl1->addTab(recibos, QStringLiteral("Recibos"));
    auto* parcelas = new QWidget;
    parcelas->setObjectName(QStringLiteral("TabParcelas"));
    LblParcelas = new QLabel(QStringLiteral("Parcelas pagas com o recibo escolhido:"), parcelas);
    LblParcelas->setObjectName(QStringLiteral("LblParcelas"));
    DBGrid2 = GradeLeitura(parcelas, "DBGrid2", ADOQryParcelas, true);
    auto* l2 = new QVBoxLayout(parcelas);
    l2->addWidget(LblParcelas);
    l2->addWidget(DBGrid2);
    PageControl1->addTab(parcelas, QStringLiteral("Lista de Parcelas"));

    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(campos);
    raiz->addWidget(PageControl1, 1);

    connect(DBGrid1, &QTableView::clicked, this, zv::guardado(this, [this](const QModelIndex& i) { MostraRecibo(i.row()); }));
    connect(DBGrid1, &QTableView::doubleClicked, this, zv::guardado(this, [this](const QModelIndex& i) {
                MostraRecibo(i.row());
                // Setting the tab that is already current emits no currentChanged, so in that case
                // the items are listed directly; otherwise the tab change does it.
                if (PageControl1->currentIndex() == 1)
                    ListaParcelas();
                else
                    PageControl1->setCurrentIndex(1); // lists them
            }));
    connect(PageControl1, &QTabWidget::currentChanged, this, zv::guardado(this, [this](int pagina) {
                if (pagina == 1)
                    ListaParcelas();
            }));
}

QSize TformBuscaRecibosParcelas::sizeHint() const { return {640, 360}; }

// Fills the boxes, then looks for the receipts. An invalid due date throws before any query, with
// the three installment boxes already filled.
void TformBuscaRecibosParcelas::FormCreate()
{
    EdtLancamento->setText(m_dsLancamento);
    EdtDocumento->setText(m_dsDocumento);
    EdtAmortizacao->setText(m_vlParcela);

    // The date part of the due date as displayed.
    const QDate vencimento =
        QDate::fromString(m_dtVencimento.trimmed().section(QLatin1Char(' '), 0, 0), QStringLiteral("dd/MM/yyyy"));
    if (!vencimento.isValid())
        throw zv::Erro(QStringLiteral("Data de vencimento inválida: \"%1\".").arg(m_dtVencimento));
    // Text that is not a whole number, or is empty, becomes 0.
    const int pessoa = m_cdPessoa.trimmed().toInt();

    // The receipt belongs to the person; for a card administrator (listed in Cartao) a receipt of
    // someone else counts when that person's launch of this kind names the administrator.
    const MesmoDocumento mesmo = mesmoDocumentoCortado(m_dsDocumento);
    // The CASE gives the person the receipt must belong to. If person 7 is in Cartao and the
    // receipt is of person 20, it counts only when the subquery answers 20; with no such launch it
    // answers null and the receipt is left out. The due date restricts only the "/P" family match:
    // an item with the very same document is accepted whatever its date.
    zv::db::Consulta q(zv::dominio::conexao(),
                       QStringLiteral("SELECT I.nrRecibo AS \"Recibo\", I.vlPagamento AS \"Pagto\", R.dtEmissao AS \"Emissão\" "
                                      "FROM IteRecibo I INNER JOIN Recibo R ON R.nrRecibo = I.nrRecibo "
                                      "WHERE I.dsLancamento = :lancto "
                                      "AND R.cdPessoa = CASE WHEN :pessoa1 IN (SELECT cdPessoa FROM Cartao) AND R.cdPessoa <> :pessoa2 "
                                      "THEN (SELECT MIN(L.cdPessoa) FROM Lancto L WHERE L.dsLancamento = I.dsLancamento "
                                      "AND L.cdConvenio = :pessoa3 AND L.dsStatus = :status) ELSE :pessoa4 END "
                                      "AND (I.dsDocumento = :doc OR (%1 AND I.dtVencimento_Doc = :venc)) ORDER BY I.nrRecibo")
                           .arg(mesmo.sql));
    q.params({{"lancto", m_dsLancamento},
              {"pessoa1", pessoa},
              {"pessoa2", pessoa},
              {"pessoa3", pessoa},
              {"pessoa4", pessoa},
              {"status", m_dsStatus},
              {"doc", m_dsDocumento},
              {"venc", vencimento}});
    // Bound only when the condition has the placeholder, as in ListaParcelas.
    if (!mesmo.prefixo.isEmpty())
        q.param(QStringLiteral("prefixo"), mesmo.prefixo);
    abre(AdoQryConsulta, q);
    if (AdoQryConsulta->rowCount() == 0) {
        zv::mensagens().avisa(QStringLiteral("Recibo não encontrado"));
        return;
    }
    // ListaParcelas reads the grid's current row, so one is set here. Setting it emits no clicked
    // signal, hence the explicit MostraRecibo.
    DBGrid1->setCurrentIndex(AdoQryConsulta->index(0, 0));
    MostraRecibo(0);
}

// Shows the number and total of the receipt in the given row; a row outside the list leaves the
// boxes as they were.
void TformBuscaRecibosParcelas::MostraRecibo(int linha)
{
    if (linha < 0 || linha >= AdoQryConsulta->rowCount())
        return;
    // Column 0 must remain "Recibo" in the query; the model does not reformat it, so it converts
    // back to a number.
    const int recibo = AdoQryConsulta->index(linha, 0).data().toInt();
    EdtRecibo->setText(QString::number(recibo));
    const QVariant valor = ConsultasBusca::valorRecibo(recibo);
    // A null total empties the box instead of showing a zero amount.
    EdtValorRecibo->setText(valor.isNull() ? QString() : zv::Currency::deVariant(valor).formata());
}

// Works from the current row of the receipt grid; with none, the second grid keeps what it had.
void TformBuscaRecibosParcelas::ListaParcelas()
{
    const QModelIndex atual = DBGrid1->currentIndex();
    if (!atual.isValid() || atual.row() >= AdoQryConsulta->rowCount())
        return;
    const int recibo = AdoQryConsulta->index(atual.row(), 0).data().toInt();
    // Every other item the receipt paid: neither the installment's document nor one of its "/P" family.
    const MesmoDocumento mesmo = mesmoDocumentoCortado(m_dsDocumento);
    // With "123/P", a receipt that paid "123/1", "123/2" and "200/1" lists only "200/1". With
    // "123/1" the family condition is never true, so its negation lets everything through and only
    // "123/1" itself is left out.
    zv::db::Consulta q(zv::dominio::conexao(),
                       QStringLiteral("SELECT I.dsLancamento AS \"Lançamento\", I.dsDocumento AS \"Documento\", "
                                      "I.vlPagamento AS \"Pagto\", R.dtEmissao AS \"Emissão\" "
                                      "FROM IteRecibo I INNER JOIN Recibo R ON R.nrRecibo = I.nrRecibo "
                                      "WHERE R.nrRecibo = :recibo AND I.dsDocumento <> :doc AND NOT (%1) "
                                      "ORDER BY I.dsLancamento NULLS FIRST, I.dsDocumento NULLS FIRST")
                           .arg(mesmo.sql));
    q.params({{"recibo", recibo}, {"doc", m_dsDocumento}});
    if (!mesmo.prefixo.isEmpty())
        q.param(QStringLiteral("prefixo"), mesmo.prefixo);
    abre(ADOQryParcelas, q);
}

#include "moc_FrmBuscaRecibosParcelas.cpp"
