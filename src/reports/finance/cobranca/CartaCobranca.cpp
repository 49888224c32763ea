/*
 * Runs the collection letter screen: one page picks a debtor and a due window, lists the unpaid
 * installments and prints the letter; the other edits the letter text. The constructor builds and
 * connects the widgets, then FormCreate loads text, dates and debtors. Picking a debtor fills the
 * labels and runs AtualizaParcelas, as a date change does, which leaves the sum in m_total.
 * Printing joins that sum, the debtor's data and the text now in the editor. During an edit,
 * m_carta holds the text as loaded, which goes along with the save, and m_textoGuardado the text
 * that Cancelar brings back.
 */
#include "reports/finance/cobranca/CartaCobranca.h"

#include "platform/db/CopiaRegistro.h"

#include "frame/forms/PecasTela.h"
#include "frame/session/Configuracao.h"
#include "frame/shell/CamposSenha.h"
#include "platform/core/Erro.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "reports/finance/cobranca/RelCartaCobranca.h"
#include "platform/text/CpfCnpj.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace zv::relfinanceiro;

namespace {

// Sets only the starting caption of the data labels: the handlers later replace the whole text,
// caption and value together, so a caption changed in the constructor has to change there as well.
// The label belongs to pai.
QLabel* rotuloCarta(QWidget* pai, const char* nome, const QString& texto)
{
    auto* l = new QLabel(texto, pai);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

} // namespace

// Builds both pages without touching the database; the first reads happen in FormCreate. The
// signals are connected last, when every widget the handlers use exists.
TfrmCarta::TfrmCarta(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("frmCarta"));
    setWindowTitle(QStringLiteral("Carta de Cobrança"));
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(RotuloTela(QStringLiteral("Impressão de Carta de Cobrança"), this, true));
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    raiz->addWidget(PageControl1);

    // Page "Impressão".
    tbImpressao = new QWidget(PageControl1);
    tbImpressao->setObjectName(QStringLiteral("tbImpressao"));
    PageControl1->addTab(tbImpressao, QStringLiteral("Impressão"));
    auto* v = new QVBoxLayout(tbImpressao);
    auto* g = new QGridLayout;
    CbxDevedor = new QComboBox(tbImpressao);
    CbxDevedor->setObjectName(QStringLiteral("CbxDevedor"));
    CbxDevedor->setEditable(true);
    // Text typed in the box must not become an entry, since devedor uses the row number of the box
    // as an index into m_devedores.
    CbxDevedor->setInsertPolicy(QComboBox::NoInsert);
    CbxDevedor->setMinimumWidth(320);
    CbxDevedor->setValidator(new ValidadorMaiusculas(CbxDevedor));
    cbCodigo = new QLineEdit(tbImpressao);
    cbCodigo->setObjectName(QStringLiteral("cbCodigo"));
    cbCodigo->setEnabled(false);
    cbCodigo->setMaximumWidth(90);
    g->addWidget(RotuloCampo(tbImpressao, "lblCliente", QStringLiteral("Cliente"), CbxDevedor), 0, 0);
    g->addWidget(CbxDevedor, 0, 1);
    g->addWidget(RotuloCampo(tbImpressao, "lblCodigo", QStringLiteral("Código"), cbCodigo), 0, 2);
    g->addWidget(cbCodigo, 0, 3);
    dtInicial = CampoDataTela(tbImpressao, "dtInicial");
    dtFinal = CampoDataTela(tbImpressao, "dtFinal");
    auto* datas = new QHBoxLayout;
    datas->addWidget(dtInicial);
    datas->addWidget(RotuloTela(QStringLiteral("a"), tbImpressao));
    datas->addWidget(dtFinal);
    datas->addStretch();
    g->addWidget(RotuloCampo(tbImpressao, "lblVencimento", QStringLiteral("Data de Vencimento"), dtInicial), 1, 0);
    g->addLayout(datas, 1, 1, 1, 3);
    v->addLayout(g);

    auto* dados = new QGridLayout;
    Lblend = rotuloCarta(tbImpressao, "Lblend", QStringLiteral("Endereço : "));
    LblBairro = rotuloCarta(tbImpressao, "LblBairro", QStringLiteral("Bairro ......:"));
    lblCid = rotuloCarta(tbImpressao, "lblCid", QStringLiteral("Cidade .....:"));
    lblUF = rotuloCarta(tbImpressao, "lblUF", QStringLiteral("UF..............:"));
    LblCEP = rotuloCarta(tbImpressao, "LblCEP", QStringLiteral("CEP .............:"));
    LblComp = rotuloCarta(tbImpressao, "LblComp", QStringLiteral("Comp .......:"));
    LblRazao = rotuloCarta(tbImpressao, "LblRazao", QStringLiteral("Razão ........: "));
    LblCPF = rotuloCarta(tbImpressao, "LblCPF", QStringLiteral("CPF / CNPJ : "));
    LblRG = rotuloCarta(tbImpressao, "LblRG", QStringLiteral("RG / I.E ......:"));
    dados->addWidget(Lblend, 0, 0);
    dados->addWidget(LblComp, 0, 1);
    dados->addWidget(LblBairro, 1, 0);
    dados->addWidget(LblCEP, 1, 1);
    dados->addWidget(lblCid, 2, 0);
    dados->addWidget(LblCPF, 2, 1);
    dados->addWidget(lblUF, 3, 0);
    dados->addWidget(LblRG, 3, 1);
    dados->addWidget(LblRazao, 4, 0, 1, 2);
    v->addLayout(dados);

    // AtualizaParcelas builds its rows in this column order, and right-aligns index 3 because
    // Valor is the fourth column.
    modeloParcelas = new QStandardItemModel(0, 5, this);
    modeloParcelas->setHorizontalHeaderLabels({QStringLiteral("Lançamento"), QStringLiteral("Documento"), QStringLiteral("Devedor"),
                                               QStringLiteral("Valor"), QStringLiteral("Vencimento")});
    DbgConsulta = GradeLeitura(tbImpressao, "DbgConsulta", modeloParcelas, true);
    DbgConsulta->setMinimumHeight(180);
    v->addWidget(DbgConsulta);
    lbListados = rotuloCarta(tbImpressao, "lbListados", QStringLiteral("Listados ->"));
    LblTotal = rotuloCarta(tbImpressao, "LblTotal", QStringLiteral("Total ----->"));
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(lbListados);
    rodape->addStretch();
    rodape->addWidget(LblTotal);
    v->addLayout(rodape);
    BtnMdImprimir = BotaoTela(tbImpressao, "BtnMdImprimir", QStringLiteral("&Imprimir"));
    BtnMdSair = BotaoTela(tbImpressao, "BtnMdSair", QStringLiteral("Sai&r"));
    v->addLayout(LinhaBotoes({BtnMdImprimir, BtnMdSair}));

    // Page "Mensagem".
    tbMensagem = new QWidget(PageControl1);
    tbMensagem->setObjectName(QStringLiteral("tbMensagem"));
    PageControl1->addTab(tbMensagem, QStringLiteral("Mensagem"));
    auto* m = new QVBoxLayout(tbMensagem);
    Label1 = rotuloCarta(tbMensagem, "Label1",
                         QStringLiteral("      Obs. Na impressão da carta de cobrança, @valor será substituído pelo valor total (numérico e "
                                        "por extenso) listado na grid."));
    Label1->setWordWrap(true);
    m->addWidget(Label1);
    RichEdit1 = new QPlainTextEdit(tbMensagem);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setReadOnly(true);
    m->addWidget(RichEdit1);
    BitBtn1 = BotaoTela(tbMensagem, "BitBtn1", QStringLiteral("Alterar"));
    btnSalvar = BotaoTela(tbMensagem, "btnSalvar", QStringLiteral("Salvar"));
    BitBtn3 = BotaoTela(tbMensagem, "BitBtn3", QStringLiteral("Cancelar"));
    BitBtn2 = BotaoTela(tbMensagem, "BitBtn2", QStringLiteral("Sai&r"));
    m->addLayout(LinhaBotoes({BitBtn1, btnSalvar, BitBtn3, BitBtn2}));
    // The starting state is the one HabilitaBotoes gives outside an edit: Alterar on, Salvar and
    // Cancelar off, to match the read-only editor.
    btnSalvar->setEnabled(false);
    BitBtn3->setEnabled(false);

    connect(CbxDevedor, &QComboBox::currentIndexChanged, this, zv::guardado(this, [this] { CbxDevedorChange(); }));
    // A date change with no debtor picked does nothing. Without this test AtualizaParcelas would
    // query with code 0, which lists the installments of all customers in the window.
    const auto janela = zv::guardado(this, [this] {
        if (devedor())
            AtualizaParcelas();
    });
    connect(dtInicial, &QDateEdit::dateChanged, this, janela);
    connect(dtFinal, &QDateEdit::dateChanged, this, janela);
    connect(BtnMdImprimir, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnMdImprimirClick(); }));
    connect(BitBtn1, &QPushButton::clicked, this, zv::guardado(this, [this] { BitBtn1Click(); }));
    connect(BitBtn3, &QPushButton::clicked, this, zv::guardado(this, [this] { BitBtn3Click(); }));
    connect(btnSalvar, &QPushButton::clicked, this, zv::guardado(this, [this] { btnSalvarClick(); }));
    connect(BtnMdSair, &QPushButton::clicked, this, [this] { fecha(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { fecha(); });
    // The form frees itself when closed, so it has to be created with new, and a pointer to it
    // must not be used after the close.
    setAttribute(Qt::WA_DeleteOnClose);
}

void TfrmCarta::FormCreate()
{
    m_carta = leTextoCarta(db());
    RichEdit1->setPlainText(m_carta.mostrado);
    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    {
        // Signals stay blocked while the pair is set, so the date handler does not run with one
        // new date and one old. The window takes in today and the thirty days before it: opened on
        // 31 March, it runs from 1 March to 31 March.
        const QSignalBlocker b1(dtInicial), b2(dtFinal);
        dtInicial->setDate(hoje.addDays(-30));
        dtFinal->setDate(hoje);
    }
    CarregaDevedores();
    m_total = zv::Currency();
    PageControl1->setCurrentIndex(0);
}

// Fills the box and m_devedores in the same order, which devedor relies on. Replacing the list
// also invalidates pointers that devedor returned earlier.
void TfrmCarta::CarregaDevedores()
{
    // Clearing and refilling move the current index, and without the blocker such a move would run
    // CbxDevedorChange for an entry nobody picked.
    const QSignalBlocker b(CbxDevedor);
    m_devedores = devedoresCarta(db());
    CbxDevedor->clear();
    for (const DevedorCarta& d : m_devedores)
        CbxDevedor->addItem(d.nome, d.cdPessoa);
    // Adding entries can make the first one current, so the index and the text are both emptied
    // and the user has to choose.
    CbxDevedor->setCurrentIndex(-1);
    CbxDevedor->setEditText(QString());
}

const DevedorCarta* TfrmCarta::devedor() const
{
    // The box is editable, so its index can stay on the last pick while the text is typed over.
    // With entry 2 current and the last letter of its name deleted, the two texts differ and the
    // result is null, so a half-typed name selects nobody.
    const int i = CbxDevedor->currentIndex();
    if (i < 0 || i >= m_devedores.size() || CbxDevedor->itemText(i) != CbxDevedor->currentText())
        return nullptr;
    return &m_devedores[i];
}

void TfrmCarta::CbxDevedorChange()
{
    // The debtor is the entry picked, by its code: two customers of one name stay apart.
    const DevedorCarta* d = devedor();
    if (!d)
        return;
    // Both labels lose their old figures before AtualizaParcelas runs its query, so a failure
    // there does not leave the previous debtor's count and total on show.
    lbListados->setText(QStringLiteral("Listados: "));
    LblTotal->setText(QStringLiteral("Total: "));
    cbCodigo->setText(QString::number(d->cdPessoa));
    Lblend->setText(QStringLiteral("Endereço :") + d->logradouro + QStringLiteral(", ") + d->numero);
    lblCid->setText(QStringLiteral("Cidade .....:") + d->cidade);
    lblUF->setText(QStringLiteral("UF..............:") + d->uf);
    LblBairro->setText(QStringLiteral("Bairro ......:") + d->bairro);
    LblCEP->setText(QStringLiteral("CEP .............:") + d->cep);
    LblComp->setText(QStringLiteral("Comp .......:") + d->complemento);
    // The meaning of razao depends on existir: devedoresCarta puts the company name there for 'J'
    // and the identity card number for 'F'. A person's Razão label therefore stays empty and the
    // number goes to the RG label, while a company shows its name and, from rg, its state
    // registration.
    const bool empresa = !d->razao.isEmpty() && d->existir == QLatin1String("J");
    LblRazao->setText(QStringLiteral("Razão ........:") + (empresa ? d->razao : QString()));
    LblCPF->setText(QStringLiteral("CPF / CNPJ :") + zv::documento::formataCpfCnpj(d->cpf));
    LblRG->setText(QStringLiteral("RG / I.E ......:") + (empresa ? d->rg : d->razao));
    AtualizaParcelas();
}

// The letter prints m_total as this method left it, so a change of debtor or dates has to pass
// through here before printing.
void TfrmCarta::AtualizaParcelas()
{
    // Zeroed before the query, so that an exception from it leaves no sum of an earlier list for
    // the letter to print.
    m_total = zv::Currency();
    const DevedorCarta* d = devedor();
    const QList<ParcelaCarta> parcelas = parcelasCarta(db(), d ? d->cdPessoa : 0, dtInicial->date(), dtFinal->date());
    // Removing the rows keeps the header captions, which clear() would take away too.
    modeloParcelas->removeRows(0, modeloParcelas->rowCount());
    for (const ParcelaCarta& p : parcelas) {
        QList<QStandardItem*> linha = {new QStandardItem(p.lancamento), new QStandardItem(p.documento), new QStandardItem(p.devedor),
                                       new QStandardItem(QStringLiteral("R$ ") + p.saldo.formata(2)),
                                       new QStandardItem(p.vencimento.toString(QStringLiteral("dd/MM/yyyy")))};
        linha[3]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        modeloParcelas->appendRow(linha);
    }
    DbgConsulta->resizeColumnsToContents();
    lbListados->setText(QStringLiteral("Listados-> ") + QString::number(parcelas.size()));
    // The total is the sum of the amounts kept as numbers, never of the texts shown.
    m_total = totalCarta(parcelas);
    if (!parcelas.isEmpty()) {
        LblTotal->setText(QStringLiteral("Total-----> ") + m_total.formata(2, true));
        DbgConsulta->selectRow(0);
    } else {
        // No total of lines that are no longer listed: the letter would print R$ 0,00 beside it.
        LblTotal->setText(QStringLiteral("Total: "));
    }
}

void TfrmCarta::BtnMdImprimirClick()
{
    const DevedorCarta* d = devedor();
    if (!d) {
        zv::mensagens().avisa(QStringLiteral("Escolha um cliente"));
        return;
    }
    const auto config = ConfiguracaoLoja().atual(db());
    TfrmRelCarta::Cliente c;
    c.nome = CbxDevedor->currentText();
    c.endereco = d->logradouro + QStringLiteral(", ") + d->numero;
    c.bairro = d->bairro;
    c.cidade = d->cidade;
    c.uf = d->uf;
    // Same reading of razao as in CbxDevedorChange; the two have to change together, or the letter
    // and the screen would disagree.
    const bool empresa = !d->razao.isEmpty() && d->existir == QLatin1String("J");
    c.razao = empresa ? d->razao : QString();
    c.complemento = d->complemento;
    c.cep = d->cep;
    c.cpf = d->cpf;
    c.rg = empresa ? d->rg : d->razao;
    // The text the editor holds now, saved or not.
    QStringList corpo;
    // The split keeps empty lines, so blank lines of the text reach the letter. Each line is
    // substituted alone, so an @valor broken across two lines stays as typed.
    for (const QString& linha : RichEdit1->toPlainText().split(QLatin1Char('\n')))
        corpo.append(substituiValor(linha, m_total));
    TfrmRelCarta rel(config->texto(QStringLiteral("nmEmpresa")), config->texto(QStringLiteral("dsEndereco")), c, corpo);
    rel.Preview(this);
}

// Only BitBtn1 opens an edit; Salvar or Cancelar passed in gives the same closed state.
void TfrmCarta::HabilitaBotoes(QPushButton* pressionado)
{
    const bool alterando = pressionado == BitBtn1;
    BitBtn1->setEnabled(!alterando);
    btnSalvar->setEnabled(alterando);
    BitBtn3->setEnabled(alterando);
}

void TfrmCarta::BitBtn1Click()
{
    // Taken before the editor opens for typing, because Cancelar and a failed save put this text
    // back.
    m_textoGuardado = RichEdit1->toPlainText();
    RichEdit1->setReadOnly(false);
    RichEdit1->setFocus();
    HabilitaBotoes(BitBtn1);
}

void TfrmCarta::BitBtn3Click()
{
    RichEdit1->setPlainText(m_textoGuardado);
    RichEdit1->setReadOnly(true);
    HabilitaBotoes(BitBtn3);
}

void TfrmCarta::btnSalvarClick()
{
    // Answering no leaves the edit open with the typed text untouched.
    if (!zv::mensagens().pergunta(QStringLiteral("Deseja realmente salvar esta mensagem?")))
        return;
    try {
        gravaTextoCarta(db(), m_carta, RichEdit1->toPlainText());
        // Read again so that m_carta is the copy now stored; with the old one, a second save from
        // this form would start from a text the database no longer holds.
        m_carta = leTextoCarta(db());
    } catch (const zv::db::CopiaVencida& e) {
        // Another station saved the text meanwhile: said so, and the letter typed here kept in the
        // editor, still editable, so that it is compared, copied or saved on purpose; the copy is
        // the stored one now, which Cancelar shows.
        m_carta = leTextoCarta(db());
        m_textoGuardado = m_carta.mostrado;
        zv::mensagens().avisa(zv::mensagemDe(e));
        return;
    } catch (const zv::Erro&) {
        RichEdit1->setPlainText(m_textoGuardado);
        zv::mensagens().erro(QStringLiteral("Não foi possível salvar os dados: "));
    }
    // Reached after a successful save and after a plain Erro, so both end the edit; a refusal or a
    // CopiaVencida has already returned with the editor still open.
    RichEdit1->setReadOnly(true);
    HabilitaBotoes(btnSalvar);
}

#include "moc_CartaCobranca.cpp"
