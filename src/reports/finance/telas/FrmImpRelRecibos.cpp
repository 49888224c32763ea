/*
 * Collects the filter for the receipts report, checks it and previews the result. The receipts or
 * payments choice decides which people are offered, so changing it reloads that list from the
 * database. Each name list is tied to a disabled list of codes; the tie is made in the constructor
 * and must exist before FormCreate fills the names. Printing first makes sure both names are
 * valid, then builds the query filter from the codes and the report captions from the visible
 * texts of the same fields.
 */
#include "reports/finance/telas/FrmImpRelRecibos.h"

#include "frame/forms/FiltroRelatorio.h"
#include "frame/forms/PecasTela.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "platform/ui/SaidaCampo.h"
#include "reports/finance/telas/RelRecibos.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace zv::relfinanceiro;

namespace {

const QString Todos = QStringLiteral("<<Todos>>");

// NoInsert matters for the editable lists: pressing Enter on a typed name does not add it, so the
// names stay those loaded from the database and keep matching their codes.
QComboBox* lista(QWidget* pai, const char* nome, bool editavel)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setEditable(editavel);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

// A name list whose picker ends with "<<Todos>>" (selected at each filling) and keeps the read-only
// code list beside it in step: the codes in the names' order, standing on the picked name's
// ("<<Todos>>" or a name not in the list stands on none).
void liga(QComboBox* nomes, QComboBox* codigos)
{
    // The pointer is not kept here. The helpers below find the object again from the combo box
    // through TListaCodigos::de, so liga must have run on a list before it is filled, checked or
    // asked for its code.
    auto* l = new TListaCodigos(nomes);
    l->defineTodos(Todos);
    l->mostraCodigoEm(codigos);
}

void preencheNomes(QComboBox* nomes, const QList<std::pair<QString, int>>& pessoas)
{
    TListaCodigos::de(nomes)->preenche(pessoas, TListaCodigos::OfereceTodos::Escolhido);
}

// The chosen entry's code, 0 for none.
int codigoDe(const QComboBox* nomes) { return TListaCodigos::de(nomes)->codigoOu(0); }

// The name lists accept typed text, so the entry may match nobody. codigoDe turns a missing choice
// into 0, which is why printing asks here first and does not rely on the code alone.
bool escolhido(const QComboBox* nomes) { return TListaCodigos::de(nomes)->valida(); }

} // namespace

TFrmImpRelatRecibos::TFrmImpRelatRecibos(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FrmImpRelatRecibos"));
    setWindowTitle(QStringLiteral("Relatório de Recibos "));
    auto* raiz = new QVBoxLayout(this);
    auto* gb = new QGroupBox(QStringLiteral("Opções"), this);
    gb->setObjectName(QStringLiteral("RGSelecao"));
    auto* gl = new QHBoxLayout(gb);
    // Id 0 is receipts and id 1 payments; the handlers test for 1, so the order of opcoes must
    // stay as it is.
    RGSelecao = new QButtonGroup(gb);
    const QStringList opcoes = {QStringLiteral("Recebimentos"), QStringLiteral("Pagamentos")};
    for (int i = 0; i < opcoes.size(); ++i) {
        auto* b = new QRadioButton(opcoes[i], gb);
        b->setObjectName(QStringLiteral("RGSelecao%1").arg(i));
        RGSelecao->addButton(b, i);
        gl->addWidget(b);
    }
    RGSelecao->button(0)->setChecked(true);
    raiz->addWidget(gb);

    auto* g = new QGridLayout;
    cbxFormaRecebimento = lista(this, "cbxFormaRecebimento", false);
    // This entry must stay at index 0: imprime sets a payment form in the filter only for an index
    // above 0.
    cbxFormaRecebimento->addItem(QStringLiteral("<<Todas>>"));
    cbxFormaRecebimento->addItems(formasPagamento());
    g->addWidget(RotuloCampo(this, "lblForma", QStringLiteral("Com forma de pagamento"), cbxFormaRecebimento), 0, 0);
    g->addWidget(cbxFormaRecebimento, 0, 1);
    EdtLancamento = new QLineEdit(this);
    EdtLancamento->setObjectName(QStringLiteral("EdtLancamento"));
    EdtLancamento->setToolTip(QStringLiteral("Digite o número do lançamento"));
    g->addWidget(RotuloCampo(this, "lblLancamento", QStringLiteral("Lançamento"), EdtLancamento), 1, 0);
    g->addWidget(EdtLancamento, 1, 1);
    CbxNome = lista(this, "CbxNome", true);
    CbxNome->setMinimumWidth(320);
    CbxCod = lista(this, "CbxCod", false);
    // The code list only displays the code of the picked name. The user chooses through the name,
    // so it stays disabled.
    CbxCod->setEnabled(false);
    CbxCod->setMinimumWidth(90);
    LblPessoa = RotuloCampo(this, "LblPessoa", QStringLiteral("Cliente"), CbxNome);
    g->addWidget(LblPessoa, 2, 0);
    g->addWidget(CbxNome, 2, 1);
    g->addWidget(RotuloTela(QStringLiteral("Código"), this), 2, 2);
    g->addWidget(CbxCod, 2, 3);
    CBnmVendedor = lista(this, "CBnmVendedor", true);
    CBcdVendedor = lista(this, "CBcdVendedor", false);
    CBcdVendedor->setEnabled(false);
    CBcdVendedor->setMinimumWidth(90);
    g->addWidget(RotuloCampo(this, "lblOperador", QStringLiteral("Operador de Caixa"), CBnmVendedor), 3, 0);
    g->addWidget(CBnmVendedor, 3, 1);
    g->addWidget(RotuloTela(QStringLiteral("Código"), this), 3, 2);
    g->addWidget(CBcdVendedor, 3, 3);
    dtInicial = CampoDataTela(this, "dtInicial");
    dtFinal = CampoDataTela(this, "dtFinal");
    auto* lp = new QHBoxLayout;
    lp->addWidget(dtInicial);
    lp->addWidget(RotuloTela(QStringLiteral("a"), this));
    lp->addWidget(dtFinal);
    lp->addStretch();
    g->addWidget(RotuloCampo(this, "lblPeriodo", QStringLiteral("Período"), dtInicial), 4, 0);
    g->addLayout(lp, 4, 1, 1, 3);
    raiz->addLayout(g);
    BtnMdImprimir = BotaoTela(this, "BtnMdImprimir", QStringLiteral("&Imprimir"));
    BtnMdSair = BotaoTela(this, "BtnMdSair", QStringLiteral("Sai&r"));
    raiz->addLayout(LinhaBotoes({BtnMdImprimir, BtnMdSair}));

    // Tied here, while both lists are still empty, so that the first filling in FormCreate already
    // goes through the tie.
    liga(CbxNome, CbxCod);
    liga(CBnmVendedor, CBcdVendedor);
    // idClicked comes from user clicks only, not from setChecked, so the first load of people is
    // started by FormCreate.
    connect(RGSelecao, &QButtonGroup::idClicked, this, zv::guardado(this, [this](int id) { RGSelecaoClick(id); }));
    // This handles the button's click in place of a plain connect, as it also keeps the button
    // disabled during the print.
    new TImpressaoGuardada(BtnMdImprimir, [this] { BtnMdImprimirClick(); });
    connect(BtnMdSair, &QPushButton::clicked, this, [this] { fecha(); });
    setAttribute(Qt::WA_DeleteOnClose);
}

void TFrmImpRelatRecibos::FormCreate()
{
    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    dtInicial->setDate(hoje);
    dtFinal->setDate(hoje);
    // Option 0 matches the button checked in the constructor. The call sets the label and loads
    // the clients, which no signal has done yet.
    RGSelecaoClick(0);
    // The operators do not depend on receipts or payments, so they are loaded once here and keep
    // the user's pick when that choice changes.
    preencheNomes(CBnmVendedor, operadoresCaixa(db()));
}

void TFrmImpRelatRecibos::RGSelecaoClick(int opcao)
{
    const bool pagamentos = opcao == 1;
    LblPessoa->setText(pagamentos ? QStringLiteral("Fornecedor/Transportador/Credor/Funcionário") : QStringLiteral("Cliente"));
    preencheNomes(CbxNome, pessoasRecibo(db(), pagamentos));
}

void TFrmImpRelatRecibos::BtnMdImprimirClick()
{
    const bool pagamentos = RGSelecao->checkedId() == 1;
    // A refused name stops the print before any query and puts the focus on the field to correct.
    // The person is checked before the operator, so with both wrong only the first message
    // appears.
    if (!escolhido(CbxNome)) {
        zv::mensagens().informa(pagamentos ? QStringLiteral("Selecione um Fornecedor ou um Transportador ou um Credor ou um Funcionário!")
                                           : QStringLiteral("Selecione um Cliente!"));
        CbxNome->setFocus();
        return;
    }
    if (!escolhido(CBnmVendedor)) {
        zv::mensagens().informa(QStringLiteral("Selecione um Operador!"));
        CBnmVendedor->setFocus();
        return;
    }
    // The guard keeps the button disabled while the report is built and shown.
    imprime();
}

// Expects both name lists to have passed the checks in BtnMdImprimirClick, as it turns them into
// codes without testing them again.
void TFrmImpRelatRecibos::imprime()
{
    const bool pagamentos = RGSelecao->checkedId() == 1;
    FiltroRecibos f;
    f.pagamentos = pagamentos;
    f.de = dtInicial->date();
    f.ate = dtFinal->date();
    f.cdPessoa = codigoDe(CbxNome);
    f.cdOperador = codigoDe(CBnmVendedor);
    f.lancamento = EdtLancamento->text();
    // Index 0 is "<<Todas>>", so forma is then left at its default and that text is not sent to
    // the query as if it were a payment form.
    if (cbxFormaRecebimento->currentIndex() > 0)
        f.forma = cbxFormaRecebimento->currentText();
    const RelatorioRecibos dados = consulta(db(), f);

    TFrmRelRecibos::Legendas leg;
    // Gives a text such as "01/03/2024 a 31/03/2024", built from the filter's own dates so that
    // the title names the period that was queried.
    const QString periodo = f.de.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ") + f.ate.toString(QStringLiteral("dd/MM/yyyy"));
    leg.titulo = (pagamentos ? QStringLiteral("Pagamentos no período de  ") : QStringLiteral("Recebimentos no período de  ")) + periodo;
    leg.total = pagamentos ? QStringLiteral("TOTAL PAGO:") : QStringLiteral("TOTAL RECEBIDO:");
    leg.forma = QStringLiteral("Com forma de pagamento: ") + cbxFormaRecebimento->currentText();
    // Decides whether the operator is named in the caption and, for payments, whether one or two
    // spaces follow the person's label.
    const bool todosOperadores = TListaCodigos::de(CBnmVendedor)->todos();
    leg.pessoa = QStringLiteral("Filtro ->");
    if (!pagamentos)
        leg.pessoa += QStringLiteral(" Cliente:  ") + CbxNome->currentText().toUpper();
    else
        leg.pessoa += QStringLiteral("Fornecedor/Transportador/Credor/Funcionário:") + (todosOperadores ? QStringLiteral("  ") : QStringLiteral(" "))
                      + CbxNome->currentText().toUpper();
    if (!todosOperadores)
        leg.pessoa += QStringLiteral(" Operador: ") + CBnmVendedor->currentText().toUpper();
    if (!EdtLancamento->text().isEmpty())
        leg.pessoa += QStringLiteral(" Lancamento: ") + EdtLancamento->text();
    // The report works on the rows already read and on the finished captions, so it needs nothing
    // more from the fields of this form.
    TFrmRelRecibos rel(dados, leg, this);
    rel.Preview();
}

#include "moc_FrmImpRelRecibos.cpp"
