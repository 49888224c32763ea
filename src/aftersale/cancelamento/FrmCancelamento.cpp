/*
 * Lets the user choose one kind of document, type its number and a reason, and cancel it. A click
 * on a kind resets the fields and sets up the person box; leaving the number field looks the
 * document up and shows its person and value; Confirm packs what the widgets hold into a request
 * for confirmaCancelamento and clears fields according to the outcome. The hidden CbxCdPessoa
 * carries the person code between these steps, and for launch kinds an empty code stops Confirm.
 * The emission date and the own-issue mark found by the look-up travel in members.
 */
#include "aftersale/cancelamento/FrmCancelamento.h"

#include "aftersale/cancelamento/Cancelamento.h"
#include "aftersale/cancelamento/CancelamentoNotaFiscal.h"
#include "aftersale/cancelamento/DAOPosVendaCancelamento.h"
#include "frame/data/Conexoes.h"
#include "frame/forms/CampoColuna.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/MenuAjuda.h"
#include "frame/session/Permissoes.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QAction>
#include <QMenu>

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace zv::posvenda {
namespace {

QSqlDatabase banco() { return ConexaoAtual(); }

QString moeda(zv::Currency v) { return v.formata(2, true); }

const QString RotuloGeral = QStringLiteral("Destinatário / Remetente / Funcionário | Código");

// The date prompt: one masked edit (dd/mm/yyyy), OK and Cancel; OK gives the typed text with the
// mask's separators, Cancel an empty text.
QString pedeData(QWidget* pai, const QString& titulo, const QString& prompt)
{
    QDialog d(pai);
    d.setWindowTitle(titulo);
    auto* rotulo = new QLabel(prompt, &d);
    auto* campo = new QLineEdit(&d);
    // The mask shapes the typing but OK does not check that it is complete. An untouched field
    // accepted with OK comes back as "//", which is not empty, so the caller reports an invalid
    // date instead of treating it as Cancel.
    campo->setInputMask(QStringLiteral("99/99/9999"));
    auto* botoes = new QDialogButtonBox(&d);
    botoes->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    botoes->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    QObject::connect(botoes, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(botoes, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    auto* l = new QVBoxLayout(&d);
    l->addWidget(rotulo);
    l->addWidget(campo);
    l->addWidget(botoes);
    campo->selectAll();
    return d.exec() == QDialog::Accepted ? campo->text() : QString();
}

} // namespace

// Builds the widgets before connecting signals, applying permissions and loading the first list,
// because the later steps use the earlier widgets.
TFrmCancelamento::TFrmCancelamento(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmCancelamento"));
    setWindowTitle(QStringLiteral("Cancelamento"));
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
    setFixedSize(707, 475);

    RgEntradas = new TGrupoOpcoes(QStringLiteral("RgEntradas"), QStringLiteral("Entradas"), itensEntradas(), this, Qt::Vertical);
    RgEntradas->setToolTip(QStringLiteral("Selecione o tipo de cancelamento de entrada"));
    RgSaidas = new TGrupoOpcoes(QStringLiteral("RgSaidas"), QStringLiteral("Saídas"), itensSaidas(), this, Qt::Vertical);
    RgSaidas->setToolTip(QStringLiteral("Selecione o tipo de cancelamento de saída"));
    RGOutros = new TGrupoOpcoes(QStringLiteral("RGOutros"), QStringLiteral("Outros"), itensOutros(), this, Qt::Vertical);
    RGOutros->setToolTip(QStringLiteral("Se deseja cancelar recebimento ou pagamento, entre com o número do recibo."));

    Label1 = new QLabel(QStringLiteral("Lançamento"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    EdtLancto = new QLineEdit(this);
    EdtLancto->setObjectName(QStringLiteral("EdtLancto"));
    EdtLancto->setMaxLength(12);
    EdtLancto->setToolTip(QStringLiteral("Digite o Nº do lançamento"));
    Label1->setBuddy(EdtLancto);
    MarcaObrigatorio(EdtLancto);

    LblPessoa = new QLabel(RotuloGeral, this);
    LblPessoa->setObjectName(QStringLiteral("LblPessoa"));
    CbxPessoa = new QComboBox(this);
    CbxPessoa->setObjectName(QStringLiteral("CbxPessoa"));
    CbxPessoa->setMaxVisibleItems(14);
    // Stays disabled until a kind is chosen for which the user picks the person by hand; for other
    // kinds the look-up fills it.
    CbxPessoa->setEnabled(false);
    CbxPessoa->setToolTip(QStringLiteral("Pessoa a qual este lançamento está relacionado"));
    LblPessoa->setBuddy(CbxPessoa);
    CbxCdPessoa = new QLineEdit(this);
    CbxCdPessoa->setObjectName(QStringLiteral("CbxCdPessoa"));
    // Never shown: this is where Confirm reads the person code, whether it came from the list,
    // from the look-up or from the fixed "0" of RGOutros item 6.
    CbxCdPessoa->setVisible(false);

    auto* cadastrado = new QLabel(QStringLiteral("Cadastrado como:"), this);
    Label63 = new QLabel(this);
    Label63->setObjectName(QStringLiteral("Label63"));
    Label63->setStyleSheet(QStringLiteral("color: red;"));
    auto* legendaValor = new QLabel(QStringLiteral("Valor"), this);
    LblValor = new QLabel(QStringLiteral("0,00"), this);
    LblValor->setObjectName(QStringLiteral("LblValor"));
    LblValor->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));

    auto* rotuloJustificativa = new QLabel(QStringLiteral("Justificativa"), this);
    EdtJustificativa = new QLineEdit(this);
    EdtJustificativa->setObjectName(QStringLiteral("EdtJustificativa"));
    // The reason goes with the pending cancellation, in its column.
    limitaAColuna(EdtJustificativa, QStringLiteral("CancelamentoPendente"), QStringLiteral("dsJustificativa"));
    rotuloJustificativa->setBuddy(EdtJustificativa);
    MarcaObrigatorio(EdtJustificativa);

    BtnConfirmar = new QPushButton(QStringLiteral("Con&firmar"), this);
    BtnConfirmar->setObjectName(QStringLiteral("BtnConfirmar"));
    BtnConfirmar->setToolTip(QStringLiteral("Confirma este lançamento"));
    BtnSair = new QPushButton(QStringLiteral("Sai&r"), this);
    BtnSair->setObjectName(QStringLiteral("BtnSair"));
    BtnSair->setToolTip(QStringLiteral("Fecha esta janela"));

    auto* grupos = new QHBoxLayout;
    grupos->addWidget(RgEntradas);
    grupos->addWidget(RgSaidas);
    grupos->addWidget(RGOutros);
    auto* campos = new QGridLayout;
    campos->addWidget(Label1, 0, 0);
    campos->addWidget(LblPessoa, 0, 1);
    campos->addWidget(EdtLancto, 1, 0);
    campos->addWidget(CbxPessoa, 1, 1);
    auto* papel = new QHBoxLayout;
    papel->addWidget(cadastrado);
    papel->addWidget(Label63, 1);
    papel->addWidget(legendaValor);
    papel->addWidget(LblValor);
    campos->addLayout(papel, 2, 0, 1, 2);
    campos->addWidget(rotuloJustificativa, 3, 0, 1, 2);
    campos->addWidget(EdtJustificativa, 4, 0, 1, 2);
    campos->setColumnStretch(1, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(BtnConfirmar);
    botoes->addWidget(BtnSair);
    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(grupos, 1);
    raiz->addLayout(campos);
    raiz->addLayout(botoes);
    // Runs once all captions are in place. The click handlers call it again because they replace
    // caption texts.
    MarcaRotulosObrigatorios(this);

    // Both prompts are held as function members, so EdtLanctoExit asks through them and does not
    // depend on a particular dialog. Each must return an empty text when the user gives up.
    ChamaInputBox = [this](const QString& titulo, const QString& prompt) { return pedeData(this, titulo, prompt); };
    PedeCodigoPessoa = [this](const QString& titulo, const QString& prompt) {
        bool ok = false;
        const QString t = QInputDialog::getText(this, titulo, prompt, QLineEdit::Normal, QString(), &ok);
        return ok ? t : QString();
    };

    connect(RgEntradas, &TGrupoOpcoes::clicado, this, zv::guardado(this, [this](int i) { RgEntradasClick(i); }));
    connect(RgSaidas, &TGrupoOpcoes::clicado, this, zv::guardado(this, [this](int i) { RgSaidasClick(i); }));
    connect(RGOutros, &TGrupoOpcoes::clicado, this, zv::guardado(this, [this](int i) { RGOutrosClick(i); }));
    // activated fires only for a choice made by the user, not for setCurrentIndex. Code that
    // selects a row itself, such as mostraPessoa, must therefore set the code and role on its own.
    connect(CbxPessoa, &QComboBox::activated, this, zv::guardado(this, [this] { CbxPessoaChange(); }));
    // Fires on Return and when the field loses focus, so the look-up can run more than once for
    // the same number; EdtLanctoExit starts afresh each time.
    connect(EdtLancto, &QLineEdit::editingFinished, this, zv::guardado(this, [this] { EdtLanctoExit(); }));
    connect(EdtJustificativa, &QLineEdit::editingFinished, this, zv::guardado(this, [this] {
        // The check works on a copy of the text, and when it returns false that copy is put back
        // into the field.
        QString j = EdtJustificativa->text();
        if (!EdtJustificativaExit(j))
            EdtJustificativa->setText(j);
    }));
    connect(BtnConfirmar, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnConfirmarClick(); }));
    connect(BtnSair, &QPushButton::clicked, this, [this] {
        // Inside an MDI area the parent is the subwindow, and closing that takes the frame away
        // together with the form.
        if (parentWidget() && parentWidget()->inherits("QMdiSubWindow"))
            parentWidget()->close();
        else
            close();
    });

    // The pop-up menu: help (F1, topic 74) and the undoing of the last price marking.
    QMenu* menu = criaMenuAjuda(this, 74);
    QAction* remarcacao = menu->addAction(QStringLiteral("Cancelar última remarcação..."));
    remarcacao->setObjectName(QStringLiteral("CancelarRemarcacao1"));
    connect(remarcacao, &QAction::triggered, this, zv::guardado(this, [] { confirmaCancelamentoRemarcacao(); }));

    // The groups the user may use: deleting goods entries (21 "E") and the screen's own tag (23).
    const bool entradas = VerificaPermissao(QStringLiteral("21"), QStringLiteral("E"), false) == QLatin1String("S");
    const bool proprio = VerificaPermissao(QStringLiteral("23"), QStringLiteral("0"), false) == QLatin1String("S");
    // With only the first permission the user keeps Entradas; with only the second, Saídas and
    // Outros; with both, all three groups.
    if (!entradas) {
        RgEntradas->setVisible(false);
    } else if (!proprio) {
        RgSaidas->setVisible(false);
        RGOutros->setVisible(false);
    }
    preencheLista(ListaPessoas::Geral);
    // Once the screen is up: the electronic-invoice cancellations left unfinished.
    QTimer::singleShot(0, this, [this] { zv::protege(this, [this] { avisaPendentes(); }); });
}

// Only reads and warns. The records are settled when the user confirms the same cancellations
// again.
void TFrmCancelamento::avisaPendentes()
{
    const auto pendentes = TDAOPosVendaCancelamento::pendentes(banco());
    if (pendentes.isEmpty())
        return;
    QStringList linhas;
    // Any situation other than H is worded as sent without a recorded answer. The four-argument
    // form of arg replaces all markers in one pass, so a percent sign in a person's name cannot be
    // taken for a marker.
    for (const auto& p : pendentes)
        linhas << QStringLiteral("Lançamento %1 de %2 | %3: %4")
                      .arg(p.pendente.dsLancamento, p.nmPessoa.trimmed(), QString::number(p.pendente.cdPessoa),
                           p.situacao == QLatin1String("H") ? QStringLiteral("cancelado na SEFAZ, falta concluir no sistema")
                                                            : QStringLiteral("enviado à SEFAZ sem resposta registrada"));
    zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso,
                           QStringLiteral("Há cancelamentos de nota fiscal eletrônica não concluídos:\n") + linhas.join(QLatin1Char('\n'))
                               + QStringLiteral("\nConfirme novamente o cancelamento de cada um para concluí-lo."),
                           QStringLiteral("Atenção"));
}

// m_pessoas and the rows of the box must keep the same order and length, because CbxPessoaChange
// uses the row number as an index into m_pessoas.
void TFrmCancelamento::preencheLista(ListaPessoas lista)
{
    m_pessoas = listaPessoas(banco(), lista);
    CbxPessoa->clear();
    for (const PessoaLista& p : m_pessoas)
        CbxPessoa->addItem(p.texto(), p.cdPessoa);
    // Adding the first item to an empty combo box selects it, so the selection is removed to avoid
    // showing a person nobody chose.
    CbxPessoa->setCurrentIndex(-1);
}

// The hidden code goes together with the visible name; leaving it behind would let Confirm act on
// a person no longer shown.
void TFrmCancelamento::limpaPessoa()
{
    CbxPessoa->setCurrentIndex(-1);
    CbxPessoa->setEditText(QString());
    CbxCdPessoa->clear();
    Label63->clear();
}

// The chosen kind stays, so the next document of that kind can be typed at once.
void TFrmCancelamento::limpaTudo()
{
    EdtJustificativa->clear();
    EdtLancto->clear();
    limpaPessoa();
    LblValor->setText(QStringLiteral("0,00"));
}

// Clears the choice in the other two groups, so that at most one group holds a selection;
// grupoEscolhido relies on this. The reason text is kept when the kind changes.
void TFrmCancelamento::reiniciaTipo(Grupo grupo)
{
    if (grupo != Grupo::Entradas)
        RgEntradas->setItemIndex(-1);
    if (grupo != Grupo::Saidas)
        RgSaidas->setItemIndex(-1);
    if (grupo != Grupo::Outros)
        RGOutros->setItemIndex(-1);
    LblValor->setText(QStringLiteral("0,00"));
    limpaPessoa();
    EdtLancto->clear();
    // A date or person typed to settle an earlier ambiguous number must not reach the next
    // request.
    vdata_emissao = {};
    vCdPessoa = 0;
}

void TFrmCancelamento::RgEntradasClick(int item)
{
    reiniciaTipo(Grupo::Entradas);
    CbxPessoa->setEnabled(item == 7 || item == 8 || item == 9);
    Label1->setText(QStringLiteral("Lançamento"));
    LblPessoa->setText(RotuloGeral);
    MarcaRotulosObrigatorios(this);
    EdtLancto->setFocus();
}

void TFrmCancelamento::RgSaidasClick(int item)
{
    if (item == 0)
        zv::mensagens().mostra(zv::Mensagens::Tipo::Informacao, QString::fromUtf8(MsgAvisoNotaVenda), QStringLiteral("Aviso"));
    reiniciaTipo(Grupo::Saidas);
    // These three kinds get SemConsulta from consultaDocumento, so the look-up never fills the
    // person and the user has to pick it.
    CbxPessoa->setEnabled(item == 10 || item == 11 || item == 13);
    Label1->setText(QStringLiteral("Lançamento"));
    LblPessoa->setText(RotuloGeral);
    MarcaRotulosObrigatorios(this);
    EdtLancto->setFocus();
}

// The reset comes first because the branches below fill the list and the code that it would
// otherwise wipe. Items 0 and 1 take a receipt number; the others take a launch.
void TFrmCancelamento::RGOutrosClick(int item)
{
    reiniciaTipo(Grupo::Outros);
    CbxPessoa->setEnabled(item == 2 || item == 3 || item == 6 || item == 7);
    Label1->setText(item <= 1 ? QStringLiteral("Nº do recibo") : QStringLiteral("Lançamento"));
    switch (item) {
    case 0:
        LblPessoa->setText(QStringLiteral("Devedor | Código"));
        preencheLista(ListaPessoas::Devedores);
        break;
    case 1:
        LblPessoa->setText(QStringLiteral("Credor | Código"));
        preencheLista(ListaPessoas::Credores);
        break;
    case 6:
        // This kind is sent with person code 0. It is set only here, on the click, which is why
        // BtnConfirmarClick avoids limpaPessoa for item 6.
        CbxCdPessoa->setText(QStringLiteral("0"));
        break;
    case 7:
        LblPessoa->setText(QStringLiteral("Funcionário | Código"));
        preencheLista(ListaPessoas::Funcionarios);
        break;
    // Items 2 to 5 are the till kinds, and their person is an operator.
    default:
        LblPessoa->setText(QStringLiteral("Operador de Caixa | Código"));
        preencheLista(ListaPessoas::Operadores);
        break;
    }
    MarcaRotulosObrigatorios(this);
    // Item 7 leaves the focus where it is instead of moving it to the number.
    if (item <= 6)
        EdtLancto->setFocus();
}

void TFrmCancelamento::CbxPessoaChange()
{
    const int i = CbxPessoa->currentIndex();
    // Guards the index into m_pessoas; -1 means that no row is selected.
    if (i < 0 || i >= m_pessoas.size()) {
        Label63->clear();
        return;
    }
    CbxCdPessoa->setText(QString::number(m_pessoas[i].cdPessoa));
    const QString papel = papelDaPessoa(m_pessoas[i].ser);
    if (!papel.isEmpty())
        Label63->setText(papel);
}

// EdtLanctoExit has already blanked the role label through limpaPessoa, so a role without a
// caption leaves it empty here.
void TFrmCancelamento::mostraPessoa(int cdPessoa, const QString& nome, const QString& ser, bool comPapel)
{
    // The document's own person, whether or not the list holds it.
    int i = CbxPessoa->findData(cdPessoa);
    // The person is appended to both m_pessoas and the box to keep their indexes equal: with 50
    // entries in each, the new one gets index 50 in both.
    if (i < 0) {
        m_pessoas.append({cdPessoa, nome, ser});
        CbxPessoa->addItem(m_pessoas.last().texto(), cdPessoa);
        i = CbxPessoa->count() - 1;
    }
    CbxPessoa->setCurrentIndex(i);
    CbxCdPessoa->setText(QString::number(cdPessoa));
    if (comPapel) {
        const QString papel = papelDaPessoa(ser);
        if (!papel.isEmpty())
            Label63->setText(papel);
    }
}

// Gives the first group with a selection and writes its item number, or Grupo::Nenhum with -1 when
// nothing is chosen.
Grupo TFrmCancelamento::grupoEscolhido(int* item) const
{
    if (RgEntradas->ItemIndex() >= 0) {
        *item = RgEntradas->ItemIndex();
        return Grupo::Entradas;
    }
    if (RgSaidas->ItemIndex() >= 0) {
        *item = RgSaidas->ItemIndex();
        return Grupo::Saidas;
    }
    if (RGOutros->ItemIndex() >= 0) {
        *item = RGOutros->ItemIndex();
        return Grupo::Outros;
    }
    *item = -1;
    return Grupo::Nenhum;
}

// Looks up by number alone, then with an emission date if several launches match, then with a
// person code if the date is not enough. A prompt left empty ends the look-up with the person
// already blank, so a launch kind cannot be confirmed by accident.
void TFrmCancelamento::EdtLanctoExit()
{
    int item = -1;
    const Grupo grupo = grupoEscolhido(&item);
    const QString numero = EdtLancto->text().trimmed();
    if (numero.isEmpty() || grupo == Grupo::Nenhum)
        return;
    // Each look-up starts without narrowing; Confirm later sends the date that was needed, or an
    // invalid one when none was.
    vdata_emissao = {};
    vCdPessoa = 0;
    using S = DocumentoConsultado::Situacao;
    DocumentoConsultado d = consultaDocumento(banco(), grupo, item, numero);
    // A number that is looked up shows only its own document: the person and value of the one
    // looked up before go, so Confirm never acts on the new number with the old person.
    if (d.situacao != S::SemConsulta) {
        limpaPessoa();
        LblValor->setText(QStringLiteral("0,00"));
    }
    if (d.situacao == S::Ambiguo) {
        const QString data = ChamaInputBox(QStringLiteral("Foram encontrados dois lançamentos iguais"),
                                           QStringLiteral("Entre com a data de emissão do lançamento."));
        if (data.trimmed().isEmpty())
            return;
        // An impossible day such as 31/02/2024 and an incomplete text both give an invalid date.
        const QDate dia = QDate::fromString(data.trimmed(), QStringLiteral("dd/MM/yyyy"));
        if (!dia.isValid()) {
            zv::mensagens().informa(QStringLiteral("Data Inválida!"));
            return;
        }
        // Kept before the second look-up because Confirm passes this date on to find the same
        // launch.
        vdata_emissao = dia;
        d = consultaDocumento(banco(), grupo, item, numero, dia);
        if (d.situacao == S::Ambiguo) {
            QString codigo = PedeCodigoPessoa(QStringLiteral("Foi encontrado dois lançamentos com mesmo n° e data de emissão"),
                                              QStringLiteral("Entre com o código da pessoa \"Cliente,fornecedor,...\" do lançamento )"));
            // Separators are dropped, so 1.234-5 becomes 12345.
            for (const char* c : {".", ",", "-", "\\"})
                codigo.remove(QLatin1String(c));
            if (codigo.trimmed().isEmpty())
                return;
            // Eight digits at most reach 99999999, which fits an int. Text that is not a number
            // becomes 0, which consultaDocumento treats as no person filter, so the result stays
            // ambiguous and is handled below.
            vCdPessoa = codigo.left(8).toInt();
            d = consultaDocumento(banco(), grupo, item, numero, dia, vCdPessoa);
        }
        // Still ambiguous after both questions: the answers are forgotten and the user is back at
        // the number, with no person shown.
        if (d.situacao == S::Ambiguo) {
            vdata_emissao = {};
            vCdPessoa = 0;
            EdtLancto->setFocus();
            return;
        }
    }
    switch (d.situacao) {
    case S::SemConsulta:
    case S::Ambiguo: return;
    case S::NaoEncontrado: {
        const bool prevenda = grupo == Grupo::Saidas && item == 9;
        const bool recibo = grupo == Grupo::Outros && item <= 1;
        zv::mensagens().informa(prevenda ? QStringLiteral("Pré-venda não encontrada!")
                                         : recibo ? QStringLiteral("Recibo não encontrado!") : QStringLiteral("Lançamento não encontrado!"));
        EdtLancto->setFocus();
        return;
    }
    // The number is cleared too, so this document cannot go on to Confirm from the typed text.
    case S::EmitidoPelaLoja:
        zv::mensagens().mostra(zv::Mensagens::Tipo::Informacao,
                               QStringLiteral("Execute o módulo Tessaro para fazer este tipo de cancelamento."), QStringLiteral("Informação"));
        EdtLancto->clear();
        return;
    case S::Encontrado: break;
    }
    LblValor->setVisible(true);
    LblValor->setText(moeda(d.valor));
    vPropria_Terceiros = d.propria;
    const bool lancamento = grupo == Grupo::Entradas || (grupo == Grupo::Saidas && item != 9);
    // The role is shown for launches and for the withdrawals of Outros (items 4 and 5), but not
    // for pre-sales or receipts.
    mostraPessoa(d.cdPessoa, d.nmPessoa, d.ser, lancamento || (grupo == Grupo::Outros && item >= 4));
    if (grupo == Grupo::Saidas && item == 0) {
        // This only informs: the person stays filled and the invoice can still be confirmed.
        const QString pedidos = pedidosDaNota(banco(), numero, d.cdPessoa);
        if (!pedidos.isEmpty())
            zv::mensagens().informa(QStringLiteral("Os pedidos de nº (s) ") + pedidos
                                    + QStringLiteral("estarão liberados para uma nova nota fiscal. Ou poderão ser excluidos nesta "
                                                     "mesma tela individualmente por você!"));
    } else if (grupo == Grupo::Saidas && item == 1) {
        // An order on an invoice is cancelled through its invoice: Confirm then finds no person.
        const QString notas = notasDoPedido(banco(), numero, d.cdPessoa);
        if (!notas.isEmpty()) {
            zv::mensagens().avisa(QStringLiteral("Este pedido está vinculado a Nota Fiscal de nº (s) ") + notas
                                  + QStringLiteral(" Para cancelar o mesmo você deverá cancelar primeiro a nota fiscal!"));
            limpaPessoa();
        }
    }
}

// Reads the request from the widgets, not from the last look-up, so what is on the screen is what
// gets cancelled. Dialogs and database work belong to confirmaCancelamento; this method only
// prepares the request and tidies the fields afterwards.
void TFrmCancelamento::BtnConfirmarClick()
{
    int item = -1;
    const Grupo grupo = grupoEscolhido(&item);
    PedidoCancelamento p;
    p.grupo = grupo;
    p.item = item;
    // Item 0 of Saídas skips the required-field check. With no kind chosen the check is skipped as
    // well, and the request goes on as Grupo::Nenhum with item -1.
    if (!(grupo == Grupo::Saidas && item == 0) && grupo != Grupo::Nenhum && !CamposObrigatorios(this))
        return;
    if (grupo == Grupo::Nenhum && RgEntradas->isVisible())
        RgEntradas->setFocus();
    p.lancamento = EdtLancto->text();
    p.cdPessoa = CbxCdPessoa->text();
    p.rotuloPessoa = LblPessoa->text();
    p.justificativa = EdtJustificativa->text();
    // The label is turned back into a number by removing the thousands points: 1.234,56 becomes
    // 1234,56 before it is parsed.
    p.valor = zv::Currency::deTexto(LblValor->text().remove(QLatin1Char('.')));
    p.dataEmissao = vdata_emissao;
    p.propria = vPropria_Terceiros;
    if (grupo == Grupo::Entradas || grupo == Grupo::Saidas) {
        // An empty code means that the look-up found nothing usable or was abandoned, or that the
        // order is tied to an invoice. Kinds without launch letters are left for
        // confirmaCancelamento to judge.
        if (p.cdPessoa.trimmed().isEmpty() && tipoLancamento(grupo, item)) {
            zv::mensagens().informa(QStringLiteral("Lançamento não encontrado ou já está cancelado!!!"));
            EdtLancto->setFocus();
            return;
        }
    }
    switch (confirmaCancelamento(banco(), p)) {
    case Desfecho::Cancelado:
        // Item 6 keeps its fixed person code 0, so another cancellation of the same kind works
        // without clicking the kind again.
        if (grupo == Grupo::Outros && item == 6) {
            EdtJustificativa->clear();
            EdtLancto->clear();
        } else {
            limpaTudo();
        }
        break;
    case Desfecho::NaoEncontrado:
        // A document of its own (pre-sale, service order, contract, envelope, development credit,
        // activation) missed under this number and person: both are cleared for the next try.
        if (documentoProprio(grupo, item)) {
            EdtLancto->clear();
            limpaPessoa();
        }
        EdtLancto->setFocus();
        break;
    // The reason stays for another try, while number, person and value go so that the document
    // must be looked up again. Item 6 keeps its code 0 here too.
    case Desfecho::Falhou:
        EdtLancto->clear();
        if (!(grupo == Grupo::Outros && item == 6))
            limpaPessoa();
        LblValor->setText(QStringLiteral("0,00"));
        break;
    case Desfecho::Desistiu:
        // The document's value stays shown: the event row of a later Confirm logs the value on the
        // screen, which a reset to 0,00 after a No would lose.
        break;
    }
}

} // namespace zv::posvenda

#include "moc_FrmCancelamento.cpp"
