/*
 * Runs the password dialog through which a supervisor grants or refuses what the operator may not
 * do alone. Enter in the password picks a tag for the current release kind and has it verified;
 * success goes on to concede, which splits into the transfer, sale discount and settlement paths,
 * while Esc or closing the window goes to Cancela. The kind is read again from the frame's static
 * text at each step, so it must be set beforehand and stay unchanged while the dialog is open.
 * Sale and settlement are reached through the interfaces attached after construction, and
 * m_encerrada marks that a decision was taken.
 */
#include "sales/liberacao/FrmCancelamentoVenda.h"

#include "dialogs/busca/FrmLiberaAutorizacao.h"
#include "domain/comum/Dominio.h"
#include "frame/data/LogEventos.h"
#include "frame/session/EstadoLogin.h"
#include "frame/shell/CamposSenha.h"
#include "frame/shell/LimiteTentativas.h"
#include "frame/shell/Principal.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/core/Currency.h"
#include "platform/ui/FiltroTeclado.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "sales/liberacao/AlvosLiberacao.h"
#include "sales/liberacao/PermissaoVenda.h"
#include "platform/ui/EdicaoCaixa.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>

namespace zv::vendas {

namespace {

QString tipoAtual() { return TFormPrincipal::TipoLiberacaoTexto; }

// A percentage or amount typed on the sale screen, 0 when it is not a number.
zv::Currency valorOuZero(const QString& texto)
{
    // Swallowing the exception matters in concede: the whole-sale discount is already applied when
    // the event's value is computed, and a throw there would leave the dialog open.
    try {
        return zv::Currency::deTexto(texto);
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace

TFrmCancelamentoVenda::PedePercentual& TFrmCancelamentoVenda::pedePercentual()
{
    // One function object for the whole process, handed out by reference: assigning to the result
    // replaces the question for every later release, until it is assigned again.
    static PedePercentual f = [](QWidget* pai) {
        return zv::pedeTextoNaTela(pai, QStringLiteral("Desconto em porcentagem"), QStringLiteral("Desconto"));
    };
    return f;
}

TFrmCancelamentoVenda::TFrmCancelamentoVenda(QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FrmCancelamentoVenda"));
    // abreLiberacaoBaixa turns this off again for the settlement.
    setModal(true);
    setAutoFillBackground(true);
    QPalette fundo = palette();
    fundo.setColor(QPalette::Window, QColor(0xA6, 0xCA, 0xF0)); // sky blue
    setPalette(fundo);

    lblBanner = new QLabel(QStringLiteral("<<<<   Desconto acima do permitido    >>>>"), this);
    lblBanner->setObjectName(QStringLiteral("lblBanner"));
    lblBanner->setAlignment(Qt::AlignCenter);
    {
        QFont f = lblBanner->font();
        f.setBold(true);
        lblBanner->setFont(f);
        QPalette p = lblBanner->palette();
        p.setColor(QPalette::WindowText, Qt::blue);
        lblBanner->setPalette(p);
    }
    Label2 = new QLabel(QStringLiteral("Usuário"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    EdtUsuario = new QLineEdit(this);
    EdtUsuario->setObjectName(QStringLiteral("EdtUsuario"));
    EdtUsuario->setMaxLength(10);
    EdtUsuario->setToolTip(QStringLiteral("Digite a senha e press. ENTER, ou press. ESC para retornar"));
    AplicaFiltro(EdtUsuario, Filtro::SemDigito);
    Label2->setBuddy(EdtUsuario);
    Label1 = new QLabel(QStringLiteral("Entre com a senha"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    EdtSenha = new QLineEdit(this);
    EdtSenha->setObjectName(QStringLiteral("EdtSenha"));
    configuraCampoSenha(EdtSenha);
    EdtSenha->setToolTip(EdtUsuario->toolTip());
    Label1->setBuddy(EdtSenha);
    LblAguarde = new QLabel(this);
    LblAguarde->setObjectName(QStringLiteral("LblAguarde"));
    LblAguarde->setWordWrap(true);
    LblAguarde->setStyleSheet(QStringLiteral("color: #9c1c1c;"));
    Label3 = new QLabel(QStringLiteral("Pressione \"ESC\" para sair"), this);
    Label3->setObjectName(QStringLiteral("Label3"));

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(14, 10, 14, 10);
    l->addWidget(lblBanner);
    l->addSpacing(6);
    l->addWidget(Label2);
    l->addWidget(EdtUsuario);
    l->addWidget(Label1);
    l->addWidget(EdtSenha);
    l->addWidget(LblAguarde);
    l->addWidget(Label3);
    setMinimumWidth(320);
    setTabOrder(EdtUsuario, EdtSenha);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    F1Ajuda1 = PopupMenu1->addAction(QStringLiteral("Ajuda..."));
    F1Ajuda1->setObjectName(QStringLiteral("F1Ajuda1"));
    F1Ajuda1->setShortcut(QKeySequence(Qt::Key_F1));
    // F1 answers while the focus is in this dialog or one of its children, which is why the action
    // is also added to the dialog and not just to the menu.
    F1Ajuda1->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    F1Ajuda1->setStatusTip(QStringLiteral("Arquivo de Help"));
    addAction(F1Ajuda1);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) { PopupMenu1->popup(mapToGlobal(p)); });

    // Starts with the logged-in operator's name; the supervisor types his own over it.
    EdtUsuario->setText(EstadoLogin().nmUsuario);
    connect(EdtSenha, &QLineEdit::returnPressed, this, zv::guardado(this, [this] { EdtSenhaKeyPress(); }));
    // The limit is shared with the other supervisor releases, so a wait started there may still be
    // running when this dialog opens. Hence acompanha is called at once and not just after a
    // refusal here.
    m_espera = new TEsperaTentativas(TFormLiberaAutorizacao::limite(), {EdtSenha}, {LblAguarde}, this);
    m_espera->aoTerminar = [this] { EdtSenha->setFocus(); };
    m_espera->acompanha();
    EdtUsuario->setFocus();
}

TFrmCancelamentoVenda::~TFrmCancelamentoVenda() = default;

// The maximum itself still counts as within: with 5 configured, "5,00" gives 613 and "5,01" gives
// 615. Unlike valorOuZero, a text that cannot be read throws here, so no tag is chosen and nothing
// is verified.
QString TFrmCancelamentoVenda::tagDesconto(const QString& descontoTexto)
{
    const zv::Currency maximo = zv::Currency::paraQuatroCasas(EstadoLogin().dsPorcDesconto);
    return maximo >= zv::Currency::deTexto(descontoTexto) ? TagDescontoDentro : TagDescontoAcima;
}

void TFrmCancelamentoVenda::EdtSenhaKeyPress()
{
    zv::SemEnterParaTab semTab;
    if (!EdtSenha->isEnabled())
        return;
    // The kind decides the tag before anything is verified. A kind "0" without a sale attached, or
    // an unknown kind such as the "X" left by Cancela, returns here and does not count as an
    // attempt.
    const QString tipo = tipoAtual();
    QString tag;
    if (tipo == QLatin1String("0")) {
        if (!m_venda)
            return;
        tag = tagDesconto(m_venda->descontoEmLiberacao());
    } else if (tipo == QLatin1String("1") || tipo == QLatin1String("5")) {
        tag = TagLiberacaoVenda;
    } else if (tipo == QLatin1String("7")) {
        tag = TagTransferencia;
    } else {
        return;
    }
    const auto v = TFormLiberaAutorizacao::Verifica(EdtUsuario->text(), EdtSenha->text(), tag, QStringLiteral("V"));
    if (v.liberado) {
        TFormLiberaAutorizacao::limite().aceita();
        concede(v.usuario.cdPessoa);
        return;
    }
    // A result above zero means a wait has begun. The field is then left alone, because aoTerminar
    // gives it the focus when the wait ends; otherwise the text is selected so that the next
    // typing replaces it.
    const qint64 espera = TFormLiberaAutorizacao::limite().recusa();
    SenhaUsuario::registraRecusa(zv::dominio::conexao(), v.usuario, QStringLiteral("liberação %1 V").arg(tag));
    zv::mensagens().mostra(zv::Mensagens::Tipo::Informacao, QStringLiteral("Acesso Negado!"));
    if (espera > 0) {
        m_espera->acompanha();
        return;
    }
    EdtSenha->selectAll();
    EdtSenha->setFocus();
}

// Expects a verified password. For kind "0" it uses m_venda unchecked, relying on the test in
// EdtSenhaKeyPress.
void TFrmCancelamentoVenda::concede(int cdSupervisor)
{
    const QString tipo = tipoAtual();
    if (tipo == QLatin1String("7")) {
        TFormPrincipal::TipoLiberacao = 0;
        // Set before accept here and in the other paths, so that a close event raised by the
        // closing finds the decision taken and does not run Cancela.
        m_encerrada = true;
        accept();
        return;
    }
    if (tipo != QLatin1String("0")) {
        concedeBaixa();
        return;
    }
    // The supervisor released what the operator's own rights do not cover: the event reads "ACIMA
    // do limite" whichever tag (613 or 615) was checked.
    TLogEvento& log = m_venda->eventoPendente();
    // A fresh record first, so that nothing of an earlier release stays in the event. It is just
    // filled here; the time comes from the server and the user is the supervisor, not the
    // operator.
    log = TLogEvento();
    log.setdtEvento(LogEventos::DataExecucao());
    log.sethrEvento(LogEventos::HoraServidor(zv::dominio::conexao()));
    log.setcdUsuario(cdSupervisor);
    log.setcdOpcao(QStringLiteral("18"));
    m_encerrada = true;
    if (m_venda->vFlagLiberacao() == QLatin1String("0")) {
        // The discount is conceded before the total is read, so the event's value rests on the
        // recomputed total: 180,00 to invoice at 10 per cent records 18,00.
        m_venda->concedeDescontoTotal();
        const zv::Currency desconto = valorOuZero(m_venda->descontoEmLiberacao());
        log.setdsEvento(QStringLiteral("Autorizou desconto de %1 %, ACIMA do limite").arg(m_venda->descontoEmLiberacao()));
        log.setvlValor(valorOuZero(m_venda->totalEmLiberacao()) * desconto / zv::Currency::deInteiro(100));
        accept();
        return;
    }
    log.setdsEvento(QStringLiteral("Autorizou desconto em um item, ACIMA do limite"));
    // The dialog ends before the item is conceded, because the sale screen then goes on with the
    // item or moves the focus to its commission field. No value is set for an item release.
    accept();
    m_venda->concedeDescontoItem();
}

void TFrmCancelamentoVenda::concedeBaixa()
{
    if (!m_baixa)
        return;
    if (tipoAtual() == QLatin1String("5")) {
        // Cancelling the box, or typing zero, a negative number or something unreadable, leaves
        // the sum as it is; the release goes on all the same.
        if (const auto texto = pedePercentual()(this)) {
            const zv::Currency p = valorOuZero(*texto);
            if (p > zv::Currency()) {
                const zv::Currency soma = valorOuZero(m_baixa->EdtSomaCheque()->text());
                // 500,00 with 10 per cent becomes 450,00. A result of zero or less, as with 100
                // per cent, is not written to the field.
                const zv::Currency reduzida =
                    zv::Currency::paraQuatroCasas(soma.paraDouble() * (100.0 - p.paraDouble()) / 100.0);
                if (reduzida > zv::Currency())
                    m_baixa->EdtSomaCheque()->setText(reduzida.formata(2));
            }
        }
    }
    m_encerrada = true;
    // The screen as a whole is enabled first, then the single fields are set: the sum loses its
    // own colours and opens for typing, while the surcharge is zeroed and locked.
    m_baixa->habilitaBaixa(true);
    QLineEdit* soma = m_baixa->EdtSomaCheque();
    soma->setPalette(QPalette());
    soma->setEnabled(true);
    soma->setReadOnly(false);
    m_baixa->EdtAcrescimo()->setText(QStringLiteral("0,00"));
    m_baixa->EdtAcrescimo()->setEnabled(false);
    accept();
    soma->setFocus();
}

// Kind "7" has no effect of its own here: TipoLiberacao keeps its value, whereas a grant zeroes
// it.
void TFrmCancelamentoVenda::Cancela()
{
    const QString tipo = tipoAtual();
    m_encerrada = true;
    if (tipo == QLatin1String("0") && m_venda) {
        if (m_venda->vFlagLiberacao() == QLatin1String("0")) {
            m_venda->recusaDescontoTotal();
            // Replaces the kind after a refused whole-sale discount; a refused item leaves "0" in
            // place. The tests in this method use the copy taken at the start.
            TFormPrincipal::TipoLiberacaoTexto = QStringLiteral("X");
        } else {
            m_venda->recusaDescontoItem();
        }
    } else if ((tipo == QLatin1String("1") || tipo == QLatin1String("5")) && m_baixa) {
        // Enabled before setFocus, since a disabled widget cannot take the focus.
        m_baixa->habilitaBaixa(true);
        m_baixa->EdtBaixa()->setFocus();
    }
    reject();
}

void TFrmCancelamentoVenda::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        // QDialog's own handling of Esc would call reject directly and skip the effects of the
        // refusal.
        zv::protege(this, [this] { zv::porTecla([this] { Cancela(); }); });
        return;
    }
    QDialog::keyPressEvent(e);
}

void TFrmCancelamentoVenda::closeEvent(QCloseEvent* e)
{
    if (!m_encerrada) {
        // Closed without a decision: as Esc.
        e->ignore();
        // The event is ignored because Cancela closes the dialog itself through reject, by then
        // with m_encerrada set.
        zv::protege(this, [this] { Cancela(); });
        return;
    }
    QDialog::closeEvent(e);
}

TFrmCancelamentoVenda* abreLiberacaoBaixa(TBaixaEmLiberacao* baixa, const QString& tipo, QWidget* pai)
{
    // The kind must be in place before the dialog can be used. As the dialog is not modal,
    // disabling the settlement screen is what keeps the operator out of it meanwhile.
    TFormPrincipal::TipoLiberacaoTexto = tipo;
    baixa->habilitaBaixa(false);
    auto* d = new TFrmCancelamentoVenda(pai);
    d->setModal(false);
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->defineBaixa(baixa);
    d->lblBanner->setText(QStringLiteral("< Liberar desconto na(s) parcelas(s) >"));
    // finished comes after a grant and a refusal alike. The lambda holds a bare pointer, so the
    // settlement screen must outlive the dialog; the returned dialog deletes itself and is not the
    // caller's to free.
    QObject::connect(d, &QDialog::finished, d, [baixa] { baixa->habilitaBaixa(true); });
    d->show();
    return d;
}

void registraTelaLiberacao()
{
    // The factory attaches neither a sale nor a settlement. Kind "7" needs neither; a caller with
    // another kind has to attach its own.
    TFormPrincipal::defineFabricaLiberacao([](QWidget* pai) -> QDialog* { return new TFrmCancelamentoVenda(pai); });
}

} // namespace zv::vendas

#include "moc_FrmCancelamentoVenda.cpp"
