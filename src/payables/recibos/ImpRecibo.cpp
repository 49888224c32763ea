/*
 * Runs the receipt screen, which either issues a free receipt or reprints a stored one, as
 * RadioGroup1 chooses. Issuing reads the fields, identifies the customer, stores the receipt when
 * he has a code, and prints it; reprinting loads it by number. Both end in the TFrmRel_Recibo
 * report or in 40-column text, and then log an event. Between events the screen keeps the store's
 * data (m_loja), the amount in words (m_extenso) and the signer's document and address, which the
 * field handlers refresh and printing reads.
 */
#include "payables/recibos/ImpRecibo.h"

#include "domain/pessoas/NEGPEssoa.h"
#include "frame/data/FuncoesBanco.h"
#include "frame/forms/CampoNumero.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/MdCadastro.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/Configuracao.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "platform/ui/SaidaCampo.h"
#include "receivables/recibos/ReciboBaixa.h"
#include "receivables/recibos/Rel_Recibo.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using zv::Currency;

namespace zv::pagar {

namespace {

constexpr int TopicoAjuda = 67;
constexpr int TamanhoReferencia = 200;

// An editable box that completes from the start of the entry. setEditable must come before
// completer(), which is null on a box that is not editable. NoInsert keeps typed names out of the
// list, so free text remains possible without adding entries.
QComboBox* listaPessoas(QWidget* pai, const char* nome)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->completer()->setCompletionMode(QCompleter::PopupCompletion);
    c->completer()->setFilterMode(Qt::MatchStartsWith);
    c->setMinimumContentsLength(40);
    return c;
}

} // namespace

TfrmRecibo::TfrmRecibo(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("frmRecibo"));
    setWindowTitle(QString::fromUtf8("Impressão de Recibo"));
    // Disabled controls in the tooltip colour, enabled ones white.
    setStyleSheet(QStringLiteral("QLineEdit, QComboBox, QPlainTextEdit, QDateEdit { background: white; }"
                                 "QLineEdit:disabled, QComboBox:disabled, QPlainTextEdit:disabled, QDateEdit:disabled"
                                 " { background: palette(tool-tip-base); }"));

    RadioGroup1 = new TGrupoOpcoes(QStringLiteral("RadioGroup1"), QString::fromUtf8("Opções "),
                                   {QString::fromUtf8("Impressão "), QString::fromUtf8("Reimpressão")}, this);
    rgModelo = new TGrupoOpcoes(QStringLiteral("rgModelo"), QStringLiteral("Modelo"),
                                {QStringLiteral("80 Colunas"), QStringLiteral("40 Colunas")}, this);
    Edtimpressao = new QLineEdit(this);
    Edtimpressao->setObjectName(QStringLiteral("Edtimpressao"));
    Edtimpressao->setToolTip(QStringLiteral("Digite aqui o numero do recibo para reimpressão"));
    Edtimpressao->setMaxLength(14);
    AplicaFiltro(Edtimpressao, Filtro::SoDigito);
    CheckBox1 = new QCheckBox(QStringLiteral("Imprimir o saldo atual"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setToolTip(QStringLiteral("Imprime o saldo devedor do cliente na data de hoje no recibo."));
    CheckBox1->setChecked(true);

    GbDados = new QGroupBox(QStringLiteral("Dados do Recibo"), this);
    GbDados->setObjectName(QStringLiteral("GbDados"));
    CbxNome = listaPessoas(GbDados, "CbxNome");
    MemoReferente = new QPlainTextEdit(GbDados);
    MemoReferente->setObjectName(QStringLiteral("MemoReferente"));
    MemoReferente->setTabChangesFocus(true);
    MemoReferente->setFixedHeight(64);
    EdtValor = new QLineEdit(QStringLiteral("0,00"), GbDados);
    EdtValor->setObjectName(QStringLiteral("EdtValor"));
    EdtValor->setAlignment(Qt::AlignRight);
    dtData = CampoDataTela(GbDados, "dtData");
    CbxAssinante = listaPessoas(GbDados, "CbxAssinante");

    auto* g = new QGridLayout(GbDados);
    g->addWidget(RotuloCampo(GbDados, "Label2", QStringLiteral("Cliente"), CbxNome), 0, 0);
    g->addWidget(CbxNome, 0, 1, 1, 3);
    g->addWidget(RotuloCampo(GbDados, "Label3", QString::fromUtf8("Referente à"), MemoReferente), 1, 0, Qt::AlignTop);
    g->addWidget(MemoReferente, 1, 1, 1, 3);
    g->addWidget(RotuloCampo(GbDados, "Label4", QStringLiteral("Valor R$"), EdtValor), 2, 0);
    g->addWidget(EdtValor, 2, 1);
    ligaNumeroAColuna(EdtValor, TipoNumero::Valor, QStringLiteral("Recibo"), QStringLiteral("vlValor"));
    g->addWidget(RotuloCampo(GbDados, "Label5", QStringLiteral("Data"), dtData), 2, 2, Qt::AlignRight);
    g->addWidget(dtData, 2, 3);
    g->addWidget(RotuloCampo(GbDados, "Label6", QStringLiteral("Emitente"), CbxAssinante), 3, 0);
    g->addWidget(CbxAssinante, 3, 1, 1, 3);
    g->setColumnStretch(1, 1);

    btnImprimir = BotaoTela(this, "btnImprimir", QStringLiteral("&Imprimir"));
    btnImprimir->setToolTip(QString::fromUtf8("Impressão de relatório"));
    BtnMdSair = BotaoTela(this, "BtnMdSair", QStringLiteral("Sai&r"));

    auto* topo = new QGridLayout;
    topo->addWidget(RadioGroup1, 0, 0, 2, 1);
    topo->addWidget(rgModelo, 0, 1, 2, 1);
    topo->addWidget(RotuloCampo(this, "Label1", QString::fromUtf8("Nº do Recibo"), Edtimpressao), 0, 2);
    topo->addWidget(Edtimpressao, 1, 2);
    topo->addWidget(CheckBox1, 2, 2);
    topo->setColumnStretch(2, 1);

    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(topo);
    raiz->addWidget(GbDados);
    raiz->addStretch();
    raiz->addLayout(LinhaBotoes({btnImprimir, BtnMdSair}));

    setTabOrder(Edtimpressao, CbxNome);
    setTabOrder(CbxNome, MemoReferente);
    setTabOrder(MemoReferente, EdtValor);
    setTabOrder(EdtValor, dtData);
    setTabOrder(dtData, CbxAssinante);
    setTabOrder(CbxAssinante, btnImprimir);

    connect(RadioGroup1, &TGrupoOpcoes::clicado, this, zv::guardado(this, [this] { RadioGroup1Click(); }));
    // Leaving the value box corrects the amount and rewrites it in words; leaving the number box
    // loads that receipt into the fields.
    zv::aoSairDoCampo(EdtValor, zv::guardado(this, [this] { EdtValorExit(); }));
    zv::aoSairDoCampo(Edtimpressao, zv::guardado(this, [this] { AtualizaCampos(); }));
    // Fires for text set by code as well as for typing, so filling or clearing the box also
    // refreshes the signer's document and address.
    connect(CbxAssinante, &QComboBox::currentTextChanged, this, zv::guardado(this, [this] { CbxAssinanteChange(); }));
    // Cuts the text to its first 200 characters, pasted text included. setPlainText raises
    // textChanged again, but the text then has exactly 200 and the second pass changes nothing. It
    // also sends the cursor to the start, hence the move to the end.
    connect(MemoReferente, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = MemoReferente->toPlainText();
        if (t.size() > TamanhoReferencia) {
            MemoReferente->setPlainText(t.left(TamanhoReferencia));
            MemoReferente->moveCursor(QTextCursor::End);
        }
    });
    connect(btnImprimir, &QPushButton::clicked, this, zv::guardado(this, [this] { btnImprimirClick(); }));
    connect(BtnMdSair, &QPushButton::clicked, this, [this] { fecha(); });
    auto* ajuda = new QAction(QStringLiteral("Ajuda..."), this);
    ajuda->setObjectName(QStringLiteral("Ajuda1"));
    ajuda->setShortcut(QKeySequence(Qt::Key_F1));
    // F1 answers only while the focus is in this window or one of its children, so another open
    // screen with the same key does not compete for it.
    ajuda->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(ajuda);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(ajuda, &QAction::triggered, this, zv::guardado(this, [] { TFrmMdCadastro::ajudas().executa(TopicoAjuda); }));
    cria();
}

QSize TfrmRecibo::sizeHint() const { return {620, 360}; }

// The click handler is called last, after the lists are filled, so that its LimpaCampos removes
// any entry the filling left selected and the store's name can then go into the signer box. The
// date is set here because LimpaCampos does not touch it; it stays until the user or a loaded
// receipt changes it.
void TfrmRecibo::FormCreate()
{
    TTelaMdi::FormCreate();
    RadioGroup1->setItemIndex(0);
    rgModelo->setItemIndex(0);
    leLoja();
    preencheListas();
    dtData->setDate(zv::db::Relogio::agoraEstacao().date());
    RadioGroup1Click();
}

void TfrmRecibo::leLoja() { m_loja = leLojaRecibo(db()); }

void TfrmRecibo::preencheListas()
{
    zv::db::Consulta nomes(db(), sqlPessoasRecibo());
    PreencheListaCampos(nomes, CbxNome, 2);
    zv::db::Consulta assinantes(db(), sqlPessoasRecibo());
    PreencheListaCampos(assinantes, CbxAssinante, 2);
    // The signer's entries are shown in capitals, which is why assinaturaEmissao compares names
    // without regard to case.
    for (int i = 0; i < CbxAssinante->count(); ++i)
        CbxAssinante->setItemText(i, CbxAssinante->itemText(i).toUpper());
}

// Emptying the signer box also runs CbxAssinanteChange through its signal, which drops the former
// signer's document and address. The receipt number and the date are left as they are.
void TfrmRecibo::LimpaCampos()
{
    m_extenso.clear();
    CbxNome->setCurrentIndex(-1);
    CbxNome->setEditText(QString());
    MemoReferente->clear();
    EdtValor->setText(QStringLiteral("0,00"));
    CbxAssinante->setCurrentIndex(-1);
    CbxAssinante->setEditText(QString());
}

void TfrmRecibo::RadioGroup1Click()
{
    // Anything but the second option counts as issuing, including no option at all.
    const bool emissao = RadioGroup1->ItemIndex() != 1;
    LimpaCampos();
    CheckBox1->setVisible(!emissao);
    Edtimpressao->clear();
    Edtimpressao->setEnabled(!emissao);
    // When reprinting, the data fields are disabled: they only show what AtualizaCampos loads.
    GbDados->setEnabled(emissao);
    if (emissao) {
        // The store is read again before its name is proposed as the signer, so the name and the
        // data printed beside it come from the same reading.
        leLoja();
        CbxAssinante->setEditText(m_loja.nome);
    } else {
        Edtimpressao->setFocus();
    }
}

void TfrmRecibo::EdtValorExit()
{
    const Currency valor = valorDoCampo(EdtValor);
    // A negative amount becomes zero (-5 is shown as 0,00). The words are then made from the field
    // read back, not from `valor`, so they match the amount on the screen.
    mostraValor(EdtValor, valor < Currency() ? Currency() : valor);
    m_extenso = extensoRecibo40(valorDoCampo(EdtValor)).toUpper();
}

// Both values are emptied first, so a signer without a code, or whose code does not pass
// pessoaUnicaRecibo, never keeps the data of the one before.
void TfrmRecibo::CbxAssinanteChange()
{
    m_docAssinante.clear();
    m_endAssinante.clear();
    const EntradaPessoa e = leEntradaPessoa(CbxAssinante->currentText());
    if (!e.temCodigo)
        return;
    if (!pessoaUnicaRecibo(db(), e.codigo))
        return;
    const zv::receber::AssinanteRecibo a = zv::receber::assinanteCredor(db(), e.codigo, e.nome);
    m_docAssinante = a.documento;
    m_endAssinante = a.endereco;
}

// Does nothing for an empty number. For a number that is not found the fields stay cleared, so the
// former receipt's data does not remain on the screen.
void TfrmRecibo::AtualizaCampos()
{
    if (Edtimpressao->text().trimmed().isEmpty())
        return;
    const ReciboCarregado r = carregaRecibo(db(), Edtimpressao->text().toInt());
    LimpaCampos();
    leLoja();
    if (!r.achado)
        return;
    mostraValor(EdtValor, r.valor);
    // Called directly because setting the text by code does not leave the field, and m_extenso
    // must follow the loaded amount.
    EdtValorExit();
    MemoReferente->setPlainText(r.referencia);
    CbxNome->setEditText(r.cliente);
    dtData->setDate(r.data);
    // A receipt stored without a signer is shown as signed by the store.
    CbxAssinante->setEditText(r.assinante.isEmpty() ? m_loja.nome : r.assinante);
    // An address of fewer than five characters counts as missing, and the signer is looked up once
    // more.
    if (m_endAssinante.size() < 5 && !CbxAssinante->currentText().isEmpty())
        CbxAssinanteChange();
}

void TfrmRecibo::btnImprimirClick()
{
    if (RadioGroup1->ItemIndex() == 1)
        reimprime();
    else
        emite();
}

void TfrmRecibo::pedeMeiaFolha(TFrmRel_Recibo& rel)
{
    // Yes gives 140, no gives 279; reimprime may replace this height for a long receipt.
    rel.defineAltura(mensagens().pergunta(QStringLiteral("Imprimir em meia folha?")) ? 140 : 279);
}

// Chooses who signs. If the box holds the store's name, the store's own document and address are
// used; otherwise those kept by the last CbxAssinanteChange. The company block is the store's in
// both cases.
void TfrmRecibo::assinaturaEmissao(TFrmRel_Recibo& rel)
{
    const QString assinante = CbxAssinante->currentText();
    if (assinante.toUpper() != m_loja.nome.toUpper()) {
        // The signer's own name beside his document and address.
        const EntradaPessoa e = leEntradaPessoa(assinante);
        const QString nome = nomeDaEntrada(e);
        // The name found for the entry is preferred; the typed one serves when none is found.
        rel.defineAssinante(nome.isEmpty() ? e.nome : nome, m_docAssinante, m_endAssinante);
    } else {
        rel.defineAssinante(m_loja.nome, m_loja.documento, m_loja.endereco);
    }
    rel.defineEmpresa(m_loja.nome, m_loja.documento, m_loja.endereco);
}

// The checks run before anything is stored, and the receipt is stored before it is printed, since
// its number comes from gravaReciboAvulso. Each refusal returns early, without printing or logging
// an event.
void TfrmRecibo::emite()
{
    if (!ConfereValorCampo(EdtValor))
        return;
    const QString cliente = CbxNome->currentText();
    if (cliente.trimmed().isEmpty()) {
        mensagens().mostra(Mensagens::Tipo::Aviso, QStringLiteral("Selecione o cliente!"), QString::fromUtf8("Atenção"));
        CbxNome->setFocus();
        return;
    }
    // A button's shortcut can start the printing while the focus is still in the value box, so the
    // correction and the words are redone here before they are used.
    EdtValorExit();
    EntradaPessoa pessoa = leEntradaPessoa(cliente);
    // A registered customer's name typed whole (not picked) is that customer: the receipt is his,
    // numbered and stored, and the box shows his entry.
    if (!pessoa.temCodigo) {
        // May give `pessoa` the code it lacks; the test is therefore repeated below.
        identificaPessoa(db(), pessoa);
        if (pessoa.temCodigo) {
            for (int i = 0; i < CbxNome->count(); ++i)
                if (leEntradaPessoa(CbxNome->itemText(i)).codigo == pessoa.codigo) {
                    CbxNome->setCurrentIndex(i);
                    break;
                }
        }
    }
    // The receipt names the person it is stored for: a code finds its person or is refused.
    const QString nome = nomeDaEntrada(pessoa);
    if (nome.isEmpty()) {
        mensagens().mostra(Mensagens::Tipo::Aviso, QStringLiteral("Selecione o cliente!"), QString::fromUtf8("Atenção"));
        CbxNome->setFocus();
        return;
    }
    const Currency valor = valorDoCampo(EdtValor);
    const QString referencia = MemoReferente->toPlainText();
    QString numero, razao;
    // Only a person with a code gets a stored, numbered receipt. For a free name `numero` and
    // `razao` stay empty, and the receipt is printed without a number under the name itself.
    if (pessoa.temCodigo) {
        razao = TNEGPEssoa::getPessoa(pessoa.codigo).razaoSocial().trimmed();
        try {
            numero = gravaReciboAvulso(db(), {pessoa.codigo, dtData->date(), CbxAssinante->currentText(), valor, referencia});
        } catch (const std::exception& e) {
            // When storing fails the receipt is not printed, so no paper goes out for a record
            // that does not exist.
            mensagens().mostra(Mensagens::Tipo::Aviso,
                               zv::db::mensagemDeFalha(e, QString::fromUtf8("Não foi possível imprimir esse recibo!\r")));
            return;
        }
    }
    // The razaoSocial names the person when it is not blank, otherwise the name does.
    const QString sentenca = sentencaRecibo(razao.isEmpty() ? nome : razao, referencia);
    if (rgModelo->ItemIndex() == 1) {
        ImprimeTexto(numero, sentenca, QString(), {});
    } else {
        TFrmRel_Recibo rel(this);
        pedeMeiaFolha(rel);
        rel.QRLblNr->texto = numero.isEmpty() ? QString() : QString::fromUtf8("Recibo nº. ") + numero;
        rel.QRLabel13->texto = m_loja.cidade;
        rel.QRLblValor->texto = QStringLiteral("R$ ") + valor.formata(2);
        rel.QRlblData->texto = dtData->date().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" ")
            + zv::db::Relogio::agoraEstacao().time().toString(QStringLiteral("hh:mm:ss"));
        rel.QRETexto->texto = sentenca;
        assinaturaEmissao(rel);
        // A free receipt lists no documents: no column titles and no rules around them.
        if (zv::rel::Banda* cab = rel.QrMdRel.primeiraBanda(zv::rel::TipoBanda::CabecalhoColunas))
            cab->visivel = false;
        if (zv::rel::Banda* resumo = rel.QrMdRel.primeiraBanda(zv::rel::TipoBanda::Resumo); resumo && !resumo->elementos.empty())
            resumo->elementos.front().visivel = false;
        rel.QREExtenso->texto = m_extenso;
        rel.QrlForma->visivel = false;
        rel.QrlRestante->visivel = false;
        // The receipt's one item: the amount, without launch or document.
        rel.defineItens(zv::rel::Dados({QStringLiteral("dsLancamento"), QStringLiteral("dsDocumento"), QStringLiteral("vlPagamento"),
                                        QStringLiteral("dtEmissao_Doc"), QStringLiteral("dtVencimento_Doc"),
                                        QStringLiteral("vlAcrescimo"), QStringLiteral("vlDesconto")},
                                       {{QString(), QString(), valor.paraVariant(), QVariant(), QVariant(), QVariant(), QVariant()}}));
        rel.Preview();
    }
    // The event names the person the receipt is for, not the text typed in the box.
    registraEvento(QString::fromUtf8("Impressão de recibo, Cliente: "),
                   pessoa.temCodigo ? nome + QStringLiteral(" | ") + QString::number(pessoa.codigo) : nome, QString());
}

// Needs both the stored receipt and at least one item; otherwise it reports that nothing was found
// and prints nothing. The amount and its words are taken from EdtValor and m_extenso, as
// AtualizaCampos left them when the number box was left.
void TfrmRecibo::reimprime()
{
    const QString texto = Edtimpressao->text().trimmed();
    if (texto.isEmpty()) {
        mensagens().mostra(Mensagens::Tipo::Aviso, QString::fromUtf8("Digite o número do recibo!"), QString::fromUtf8("Atenção"));
        Edtimpressao->setFocus();
        return;
    }
    const int nr = texto.toInt();
    const ReciboCarregado r = carregaRecibo(db(), nr);
    zv::rel::Dados itens = zv::receber::itensRecibo(db(), texto);
    if (!r.achado || itens.quantidade() == 0) {
        mensagens().erro(QString::fromUtf8("Nenhum recibo foi encontrado com esse número!"));
        return;
    }
    const PagamentoRecibo pagamento = pagamentoRecibo(db(), nr);
    // Direction "D" turns the receipt round: the sentence is built from the store's name, and the
    // customer signs as creditor instead of the signer in the box.
    const bool pagoPelaLoja = pagamento.direcao == QLatin1String("D");
    // The stored receipt's customer, whatever the box shows now.
    const QString nomeCliente = leEntradaPessoa(r.cliente).nome;
    const QString sentenca = pagoPelaLoja ? sentencaPagamento(m_loja.nome)
                                          : sentencaRecibo(r.razao.isEmpty() ? nomeCliente : r.razao, MemoReferente->toPlainText());
    if (rgModelo->ItemIndex() == 1) {
        ImprimeTexto(texto, sentenca, pagamento.observacao, pagamento.meios, itensRecibo40(db(), nr));
    } else {
        TFrmRel_Recibo rel(this);
        pedeMeiaFolha(rel);
        // With more than six items, and the setting on, a second question replaces the height
        // chosen above: for 7 items, yes gives 297 and no gives 140.
        if (itens.quantidade() > 6 && ConfiguracaoLoja().atual(db())->comprovanteLaser80())
            rel.defineAltura(mensagens().pergunta(QStringLiteral("Imprimir em uma folha inteira?")) ? 297 : 140);
        rel.QRLabel13->texto = m_loja.cidade;
        rel.QRLblValor->texto = QStringLiteral("R$ ") + valorDoCampo(EdtValor).formata(2);
        rel.QRETexto->texto = sentenca;
        if (pagoPelaLoja) {
            const zv::receber::AssinanteRecibo a = zv::receber::assinanteCredor(db(), r.cdPessoa, nomeCliente);
            rel.defineAssinante(a.nome, a.documento, a.endereco);
            rel.defineEmpresa(m_loja.nome, m_loja.documento, m_loja.endereco);
        } else {
            assinaturaEmissao(rel);
        }
        rel.QREExtenso->texto = m_extenso;
        // Joins the payment means with a blank before each.
        QString forma;
        for (const QString& m : pagamento.meios)
            forma += QStringLiteral(" ") + m;
        rel.QrlForma->texto = QStringLiteral("Forma de Pagamento: ") + forma;
        rel.QrlReimpressao->visivel = true;
        rel.QRLblNr->texto = QString::fromUtf8("Nº ") + texto;
        // The stored receipt's date, without a time; a new receipt prints the chosen date with the
        // current time.
        rel.QRlblData->texto = r.data.toString(QStringLiteral("dd/MM/yyyy"));
        rel.QrlRestante->texto = QStringLiteral("Saldo devedor atual: R$ ") + saldoAtualRecibo(db(), pagamento).formata();
        // The text is always prepared, but the balance prints only when the box is ticked.
        rel.QrlRestante->visivel = CheckBox1->isChecked();
        // The items are moved into the report, so their count has to be read before this line.
        rel.defineItens(std::move(itens));
        rel.Preview();
    }
    registraEvento(QString::fromUtf8("Reimpressão de recibo, Cliente: "), r.cliente, texto);
}

void TfrmRecibo::registraEvento(const QString& acao, const QString& cliente, const QString& lancamento)
{
    // The text is cut at 200 characters. The action and the customer come first, so a long
    // reference loses its end and the customer stays in the event.
    const QString evento = (acao + cliente + QString::fromUtf8(" Referente à ") + MemoReferente->toPlainText())
                               .left(200);
    GravaEvento(evento, lancamento, QStringLiteral("25"), valorDoCampo(EdtValor));
}

// Prints the 40-column form for both modes; a new receipt passes no note, payments or items. The
// amount is read from EdtValor, and the date comes from Relogio rather than from dtData.
void TfrmRecibo::ImprimeTexto(const QString& numero, const QString& sentenca, const QString& observacao,
                              const QStringList& pagamentos, const QList<ItemRecibo40>& itens)
{
    TextoReciboAvulso t;
    t.cabecalho = CabecalhoCupom();
    t.numero = numero;
    t.data = zv::db::Relogio::dataExecucao().toString(QStringLiteral("dd/MM/yyyy"));
    t.valor = valorDoCampo(EdtValor);
    t.sentenca = sentenca;
    t.observacao = observacao;
    t.pagamentos = pagamentos;
    t.itens = itens;
    t.usuario = linhaUsuarioAtualRecibo40();
    const QStringList linhas = linhasReciboAvulso40(t);
    imprimeLinhasRecibo40(linhas);
    // The question appears only when reciboAvulsoSegundaVia allows it. The second copy reuses the
    // same lines, so it is identical to the first.
    if (reciboAvulsoSegundaVia() && mensagens().pergunta(QStringLiteral("Deseja imprimir uma segunda via do recibo?")))
        imprimeLinhasRecibo40(linhas);
}

} // namespace zv::pagar

#include "moc_ImpRecibo.cpp"
