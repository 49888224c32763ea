/*
 * Takes the user from a customer and a period to one printed slip. Choosing a name fills in the
 * identification, leaving the name or a period date loads the instalments into m_modelo, and a
 * double click on a row marks or unmarks it there. A grid row has the same index as its line in
 * the model, and an amount typed by hand is written back to the model. Printing records the marked
 * lines first, then fills a TDadosBloquete, prints it and loads the list again.
 */
#include "slips/preimpresso/ImpBloquete.h"

#include "frame/forms/CampoNumero.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/MdCadastro.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/EstadoLogin.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "platform/ui/SaidaCampo.h"
#include "slips/preimpresso/RelBloquetes.h"
#include "platform/ui/EdicaoCaixa.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

using zv::boletos::TClienteBloquete;
using zv::boletos::TLinhaBloquete;
using zv::boletos::TModeloBloquete;

namespace {

// Holds the one print function shared by every instance of the window. It is returned by reference
// so that trocaImpressao can replace it in place; until then it calls the report's own imprime.
TFrmImpBloquete::Impressao& impressaoBloquete()
{
    static TFrmImpBloquete::Impressao f = [](zv::rel::Relatorio& r, QWidget* pai) { return r.imprime(pai); };
    return f;
}

QString valorBloquete(zv::Currency v) { return v.formata(2); }

QString dataBloquete(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

QLineEdit* editBloquete(QWidget* pai, const char* nome, int maximo = 0)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    if (maximo > 0)
        e->setMaxLength(maximo);
    return e;
}

} // namespace

// The function that was in force is returned so the caller can put it back afterwards. nova must
// hold a callable: an empty std::function would throw when called, which happens after the print
// has been recorded.
TFrmImpBloquete::Impressao TFrmImpBloquete::trocaImpressao(Impressao nova)
{
    Impressao anterior = impressaoBloquete();
    impressaoBloquete() = std::move(nova);
    return anterior;
}

TFrmImpBloquete::TFrmImpBloquete(QWidget* parent) : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FrmImpBloquete"));
    setWindowTitle(QStringLiteral("Impressão de Boletos"));
    monta();
}

QSize TFrmImpBloquete::sizeHint() const { return {900, 640}; }

// Creates the widgets first and connects their signals last, so the starting values set on the way
// do not run the handlers. The dates and the customer list come later, in FormCreate.
void TFrmImpBloquete::monta()
{
    auto* raiz = new QVBoxLayout(this);

    auto* gbCliente = new QGroupBox(QStringLiteral("Cliente"), this);
    auto* gc = new QGridLayout(gbCliente);
    CBnmCliente = new QComboBox(gbCliente);
    CBnmCliente->setObjectName(QStringLiteral("CBnmCliente"));
    CBnmCliente->setMinimumWidth(320);
    CBCdCliente = editBloquete(gbCliente, "CBCdCliente");
    CBCdCliente->setReadOnly(true);
    CBCdCliente->setFixedWidth(80);
    LblRazao = new QLabel(QStringLiteral("Razão:"), gbCliente);
    LblRazao->setObjectName(QStringLiteral("LblRazao"));
    MskCgc = editBloquete(gbCliente, "MskCgc");
    MskCgc->setReadOnly(true);
    MskCgc->setFixedWidth(150);
    gc->addWidget(RotuloCampo(gbCliente, "LblCliente", QStringLiteral("&Nome:"), CBnmCliente), 0, 0);
    gc->addWidget(CBnmCliente, 0, 1);
    gc->addWidget(RotuloCampo(gbCliente, "LblCodigo", QStringLiteral("Código:"), CBCdCliente), 0, 2);
    gc->addWidget(CBCdCliente, 0, 3);
    gc->addWidget(LblRazao, 1, 0, 1, 2);
    gc->addWidget(RotuloCampo(gbCliente, "LblCgc", QStringLiteral("CPF/CNPJ:"), MskCgc), 1, 2);
    gc->addWidget(MskCgc, 1, 3);
    gc->setColumnStretch(1, 1);

    auto* linhaPeriodo = new QHBoxLayout;
    RadioGroup1 = new TGrupoOpcoes(QStringLiteral("RadioGroup1"), QStringLiteral("Listar por"),
                                   {QStringLiteral("Vencimento"), QStringLiteral("Emissão")}, this);
    // Index 0 is the due date and 1 the issue date; CBnmClienteExit and RadioGroup1Click test for
    // 1, so the order of the two options matters.
    RadioGroup1->setItemIndex(0);
    LblPeriodo = RotuloCampo(this, "LblPeriodo", QStringLiteral("Vencimento ->"));
    DTInicial = CampoDataTela(this, "DTInicial");
    DTFinal = CampoDataTela(this, "DTFinal");
    linhaPeriodo->addWidget(gbCliente, 1);
    linhaPeriodo->addWidget(RadioGroup1);
    linhaPeriodo->addWidget(LblPeriodo);
    linhaPeriodo->addWidget(DTInicial);
    linhaPeriodo->addWidget(RotuloTela(QStringLiteral("à"), this));
    linhaPeriodo->addWidget(DTFinal);
    raiz->addLayout(linhaPeriodo);

    SGConsulta = new QTableWidget(0, 11, this);
    SGConsulta->setObjectName(QStringLiteral("SGConsulta"));
    // The order of the titles has to match the cells built in preencheGrade, where columns 5 to 9
    // are right-aligned as amounts. SGConsultaDblClick rewrites column 0 on its own.
    SGConsulta->setHorizontalHeaderLabels({QStringLiteral("Imprimir"), QStringLiteral("Lançamento"), QStringLiteral("Documento"),
                                           QStringLiteral("Emissão"), QStringLiteral("Vencimento"), QStringLiteral("Acréssimo"),
                                           QStringLiteral("Desconto"), QStringLiteral("Valor"), QStringLiteral("Amortizado"),
                                           QStringLiteral("Saldo"), QStringLiteral("Observação")});
    SGConsulta->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SGConsulta->setSelectionBehavior(QAbstractItemView::SelectRows);
    SGConsulta->setSelectionMode(QAbstractItemView::SingleSelection);
    SGConsulta->verticalHeader()->hide();
    SGConsulta->horizontalHeader()->setStretchLastSection(true);
    raiz->addWidget(SGConsulta, 1);

    auto* gbBoleto = new QGroupBox(QStringLiteral("Boleto"), this);
    auto* gb = new QGridLayout(gbBoleto);
    Lblqtdnrdoc = RotuloTela(QStringLiteral("0"), gbBoleto, true);
    Lblqtdnrdoc->setObjectName(QStringLiteral("Lblqtdnrdoc"));
    EdtValor = editBloquete(gbBoleto, "EdtValor");
    EdtValor->setText(QStringLiteral("0,00"));
    EdtValor->setAlignment(Qt::AlignRight);
    DTData = CampoDataTela(gbBoleto, "DTData");
    DTVenc = CampoDataTela(gbBoleto, "DTVenc");
    EdtDoc = editBloquete(gbBoleto, "EdtDoc");
    EdtMens0 = editBloquete(gbBoleto, "EdtMens0");
    EdtMens = editBloquete(gbBoleto, "EdtMens");
    EdtMens->setText(QStringLiteral("APÓS 5 DIAS DE ATRASO SUJEITO A PROTESTO"));
    EdtLocPgto = editBloquete(gbBoleto, "EdtLocPgto", 45);
    EdtLocPgto->setText(QStringLiteral("QUALQUER BANCO ATÉ O VENCIMENTO"));
    EdtLocPgto->setEnabled(false);
    gb->addWidget(RotuloTela(QStringLiteral("Qtd de Documentos"), gbBoleto), 0, 0);
    gb->addWidget(Lblqtdnrdoc, 1, 0);
    gb->addWidget(RotuloCampo(gbBoleto, "LblValor", QStringLiteral("Valor R$"), EdtValor), 0, 1);
    gb->addWidget(EdtValor, 1, 1);
    gb->addWidget(RotuloCampo(gbBoleto, "LblData", QStringLiteral("Data Documento"), DTData), 0, 2);
    gb->addWidget(DTData, 1, 2);
    gb->addWidget(RotuloCampo(gbBoleto, "LblVenc", QStringLiteral("Vencimento"), DTVenc), 0, 3);
    gb->addWidget(DTVenc, 1, 3);
    gb->addWidget(RotuloCampo(gbBoleto, "LblDoc", QStringLiteral("Nº do Documento"), EdtDoc), 0, 4);
    gb->addWidget(EdtDoc, 1, 4);
    gb->addWidget(RotuloCampo(gbBoleto, "LblMens", QStringLiteral("Mensagens"), EdtMens0), 2, 0, 1, 5);
    gb->addWidget(EdtMens0, 3, 0, 1, 5);
    gb->addWidget(EdtMens, 4, 0, 1, 5);
    gb->addWidget(RotuloCampo(gbBoleto, "LblLocPgto", QStringLiteral("Local de pagamento"), EdtLocPgto), 5, 0, 1, 5);
    gb->addWidget(EdtLocPgto, 6, 0, 1, 5);
    RGBanco = new TGrupoOpcoes(QStringLiteral("RGBanco"), QStringLiteral("Selecione um Banco"),
                               {QStringLiteral("Brasil"), QStringLiteral("Sudameris"), QStringLiteral("Itaú"),
                                QStringLiteral("Caixa Econômica"), QStringLiteral("Bradesco"), QStringLiteral("Nordeste / Unibanco"),
                                QStringLiteral("Banese"), QStringLiteral("HSBC")},
                               this, Qt::Vertical, 2);
    // Starts on Banese, index 6 counting from 0. The bare index goes to the report as d.banco, and
    // index 0 locks the place of payment, so moving a bank in the list would affect both.
    RGBanco->setItemIndex(6);
    auto* linhaBoleto = new QHBoxLayout;
    linhaBoleto->addWidget(gbBoleto, 1);
    linhaBoleto->addWidget(RGBanco);
    raiz->addLayout(linhaBoleto);

    BtnMdImprimir = BotaoTela(this, "BtnMdImprimir", QStringLiteral("&Imprimir"));
    BtnMdSair = BotaoTela(this, "BtnMdSair", QStringLiteral("Sai&r"));
    raiz->addLayout(LinhaBotoes({BtnMdImprimir, BtnMdSair}));

    // The amount the marked instalments sum to, or the one typed over it.
    ligaNumeroAColuna(EdtValor, TipoNumero::Valor, QStringLiteral("Parcela"), QStringLiteral("vlValor"));
    // A change of name only refreshes the identification fields; the query for instalments waits
    // until the field is left, so moving through the list with the arrow keys does not load each
    // customer passed.
    connect(CBnmCliente, &QComboBox::currentIndexChanged, this, zv::guardado(this, [this] { CBnmClienteChange(); }));
    zv::aoSairDoCampo(CBnmCliente, [this] { zv::protege(this, [this] { CBnmClienteExit(); }); });
    // Leaving either period date with a customer chosen lists again.
    zv::aoSairDoCampo(DTInicial, [this] { zv::protege(this, [this] { CBnmClienteExit(); }); });
    zv::aoSairDoCampo(DTFinal, [this] { zv::protege(this, [this] { CBnmClienteExit(); }); });
    zv::aoSairDoCampo(EdtValor, [this] { EdtValorExit(); });
    connect(SGConsulta, &QTableWidget::cellDoubleClicked, this,
            zv::guardado(this, [this](int linha, int) { SGConsultaDblClick(linha); }));
    connect(RadioGroup1, &TGrupoOpcoes::clicado, this, [this] { RadioGroup1Click(); });
    connect(RGBanco, &TGrupoOpcoes::clicado, this, [this] { RGBancoClick(); });
    connect(BtnMdImprimir, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnMdImprimirClick(); }));
    connect(BtnMdSair, &QPushButton::clicked, this, [this] { BtnMdSairClick(); });
}

void TFrmImpBloquete::FormCreate()
{
    TTelaMdi::FormCreate();
    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    for (QDateEdit* d : {DTInicial, DTFinal, DTData, DTVenc})
        d->setDate(hoje);
    EdtMens0->setText(QStringLiteral("APÓS O VENCIMENTO COBRAR JUROS POR DIA DE ")
                      + zv::formataNumero(EstadoLogin().nrJurosDia, 2, false) + QStringLiteral("%"));
    m_clientes = TModeloBloquete::clientes(db());
    // Adding the first item to an empty combo makes it current and would signal a change. The
    // blocker keeps that quiet, and index -1 at the end leaves no customer chosen. Items follow
    // the order of m_clientes, because clienteAtual uses the combo's index directly on that list.
    const QSignalBlocker bloqueio(CBnmCliente);
    CBnmCliente->clear();
    for (const TClienteBloquete& c : m_clientes)
        CBnmCliente->addItem(c.nome);
    CBnmCliente->setCurrentIndex(-1);
}

void TFrmImpBloquete::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1) {
        zv::porTecla([] { TFrmMdCadastro::ajudas().executa(69); });
        return;
    }
    TTelaMdi::keyPressEvent(e);
}

// Null when nothing is chosen. The pointer goes into m_clientes, so it holds only until that list
// is filled again.
const TClienteBloquete* TFrmImpBloquete::clienteAtual() const
{
    const int i = CBnmCliente->currentIndex();
    return i >= 0 && i < m_clientes.size() ? &m_clientes.at(i) : nullptr;
}

void TFrmImpBloquete::CBnmClienteChange()
{
    const TClienteBloquete* c = clienteAtual();
    if (!c) {
        MskCgc->clear();
        CBCdCliente->clear();
        LblRazao->setText(QStringLiteral("Razão:"));
        return;
    }
    CBCdCliente->setText(QString::number(c->codigo));
    // For a person the razao column was loaded with dsIdentidade, so the caption shows it only for
    // a company.
    LblRazao->setText(QStringLiteral("Razão: ") + (c->empresa() ? c->razao : QString()));
    MskCgc->setText(c->documentoFormatado());
}

// Loads the instalments for the current customer, period and date choice; it also runs after a
// print. Each load starts the model over, so marks, count and amount are lost. With no customer
// chosen it does nothing and the grid keeps its content.
void TFrmImpBloquete::CBnmClienteExit()
{
    const TClienteBloquete* c = clienteAtual();
    if (!c)
        return;
    m_modelo.carrega(db(), c->codigo, RadioGroup1->ItemIndex() == 1, DTInicial->date(), DTFinal->date());
    preencheGrade();
    // The due date proposed is that of the first line, the earliest because the query sorts by it.
    // A line without a due date sorts ahead of the others, and QDateEdit ignores an invalid date,
    // so the field would then keep its value.
    if (!m_modelo.linhas().isEmpty())
        DTVenc->setDate(m_modelo.linhas().first().vencimento);
}

void TFrmImpBloquete::preencheGrade()
{
    const QList<TLinhaBloquete>& linhas = m_modelo.linhas();
    SGConsulta->setRowCount(int(linhas.size()));
    for (int i = 0; i < linhas.size(); ++i) {
        const TLinhaBloquete& l = linhas.at(i);
        const QStringList celulas{l.marcada ? QStringLiteral("S") : QStringLiteral("N"), l.lancamento, l.documento,
                                  dataBloquete(l.emissao), dataBloquete(l.vencimento), valorBloquete(l.acrescimo), valorBloquete(l.desconto),
                                  valorBloquete(l.valor), valorBloquete(l.amortizado), valorBloquete(l.saldo), l.observacao};
        for (int c = 0; c < celulas.size(); ++c) {
            auto* item = new QTableWidgetItem(celulas.at(c));
            if (c >= 5 && c <= 9)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            SGConsulta->setItem(i, c, item);
        }
    }
    SGConsulta->resizeColumnsToContents();
    mostraTotais();
}

// Writes the model's amount over whatever the field held, so a typed amount must reach the model
// through defineValor before this runs, as SGConsultaDblClick does.
void TFrmImpBloquete::mostraTotais()
{
    Lblqtdnrdoc->setText(QString::number(m_modelo.quantidade()));
    mostraValor(EdtValor, m_modelo.valor());
}

void TFrmImpBloquete::SGConsultaDblClick(int linha)
{
    // The index comes from the grid, and alterna does not check it.
    if (linha < 0 || linha >= m_modelo.linhas().size())
        return;
    if (!ConfereValorCampo(EdtValor))
        return;
    // The amount in the field becomes the base for the toggle: with 100,00 typed and a line of
    // balance 50,00 then marked, the total becomes 150,00.
    m_modelo.defineValor(valorDoCampo(EdtValor));
    const TModeloBloquete::Marcacao r = m_modelo.alterna(linha);
    if (r == TModeloBloquete::Marcacao::Limite) {
        zv::mensagens().avisa(QStringLiteral("Verifique a quantidade de documentos"));
        return;
    }
    SGConsulta->item(linha, 0)->setText(m_modelo.linhas().at(linha).marcada ? QStringLiteral("S") : QStringLiteral("N"));
    // Marking moves the due date to that of the line just marked; unmarking leaves the field as it
    // is.
    if (r == TModeloBloquete::Marcacao::Marcada)
        DTVenc->setDate(m_modelo.vencimento());
    mostraTotais();
}

// A field that fails the check changes nothing in the model. A negative amount becomes zero in
// both field and model and the focus returns to the field; zero itself is accepted.
void TFrmImpBloquete::EdtValorExit()
{
    if (!ConfereValorCampo(EdtValor))
        return;
    const zv::Currency v = valorDoCampo(EdtValor);
    if (v < zv::Currency()) {
        mostraValor(EdtValor, {});
        m_modelo.defineValor({});
        EdtValor->setFocus();
        return;
    }
    m_modelo.defineValor(v);
    mostraValor(EdtValor, v);
}

// Changes only the caption. The new choice is applied the next time CBnmClienteExit loads the
// list.
void TFrmImpBloquete::RadioGroup1Click()
{
    LblPeriodo->setText(RadioGroup1->ItemIndex() == 1 ? QStringLiteral("Emissão ---->") : QStringLiteral("Vencimento ->"));
}

// Index 0 is Brasil, for which the place of payment cannot be edited; the text already there is
// still handed to the report.
void TFrmImpBloquete::RGBancoClick() { EdtLocPgto->setEnabled(RGBanco->ItemIndex() != 0); }

void TFrmImpBloquete::BtnMdImprimirClick()
{
    const TClienteBloquete* c = clienteAtual();
    const QList<TLinhaBloquete> marcadas = m_modelo.marcadas();
    if (m_modelo.quantidade() == 0 || !c || marcadas.isEmpty()) {
        zv::mensagens().avisa(QStringLiteral("Não existe documentos selecionados para impressão!"));
        return;
    }
    // The observations and the log are kept before anything prints: a form never goes out for
    // a print that was not recorded.
    try {
        TModeloBloquete::gravaImpressao(db(), c->codigo, marcadas, EdtDoc->text());
    } catch (const zv::dominio::ParcelasMudaram& e) {
        // What another station did since the list was loaded, and what to do.
        zv::mensagens().avisa(e.mensagem());
        return;
    } catch (const std::exception&) {
        // After a failure nothing is printed and the list is not reloaded, so the marks and fields
        // stay for another try.
        zv::mensagens().avisa(QStringLiteral("Inclusão cancelada"));
        return;
    }

    TDadosBloquete d;
    d.banco = RGBanco->ItemIndex();
    d.localPagamento = EdtLocPgto->text();
    d.vencimento = DTVenc->date();
    d.dataDocumento = DTData->date();
    d.documento = EdtDoc->text();
    for (const TLinhaBloquete& l : marcadas)
        d.documentos << l.documento;
    // The text of the field is used, so an amount typed over the sum is the one handed to the
    // form.
    d.valor = EdtValor->text();
    d.mensagem1 = EdtMens0->text();
    d.mensagem2 = EdtMens->text();
    d.nome = c->nomeSacado();
    d.endereco = TModeloBloquete::enderecoSacado(db(), c->codigo);
    // Eight characters are grouped 2, 3 and 3: 49000123 becomes 49.000-123. Other lengths go out
    // as stored.
    const QString cep = c->cep.size() == 8 ? c->cep.left(2) + QLatin1Char('.') + c->cep.mid(2, 3) + QLatin1Char('-') + c->cep.mid(5)
                                           : c->cep;
    // These two fields carry more than their names say: complemento takes the CEP and the state,
    // bairro the address complement, the district and the city, with two blanks between the parts.
    d.complemento = cep + QStringLiteral("  ") + c->uf;
    d.bairro = c->complemento + QStringLiteral("  ") + c->bairro + QStringLiteral("  ") + c->cidade;
    d.cpfCnpj = c->documentoFormatado();
    // The print function takes the report by reference, so rel has to outlive the call. The
    // returned bool is not consulted: the print is already recorded, and the list is loaded again
    // either way.
    TFrmRelBloquetes rel(d);
    impressaoBloquete()(rel.relatorio(), this);

    // The grid shows the observations just written.
    CBnmClienteExit();
}

void TFrmImpBloquete::BtnMdSairClick() { fecha(); }

#include "moc_ImpBloquete.cpp"
