/*
 * Shows a blocked customer's credit figures read-only and lets a user with the release tag unblock
 * the sale by password. The caller fills the figures after construction, runs the dialog and then
 * reads permissaoLiberada. Enter in the password verifies the chosen user: a grant sets the flag,
 * logs the event with the amount to invoice and accepts, while a refusal is counted, logged and
 * announced, and may start a wait. The refusal limit is the same object the discount release
 * dialog uses, so attempts in either one count for both.
 */
#include "sales/liberacao/FrmLiberaVendas.h"

#include "dialogs/busca/FrmLiberaAutorizacao.h"
#include "domain/comum/Dominio.h"
#include "frame/data/LogEventos.h"
#include "frame/data/SenhaUsuario.h"
#include "frame/session/EstadoLogin.h"
#include "frame/shell/CamposSenha.h"
#include "frame/shell/LimiteTentativas.h"
#include "frame/data/FuncoesArquivo.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/core/Currency.h"
#include "platform/ui/FiltroTeclado.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "sales/liberacao/PermissaoVenda.h"
#include "platform/ui/EdicaoCaixa.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace zv::vendas {

TFrmLiberaVendas::TFrmLiberaVendas(QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FrmLiberaVendas"));
    setWindowTitle(QStringLiteral("Restrições"));
    setModal(true);
    auto* g = new QGridLayout(this);
    int linha = 0;
    // Adds one label and field pair at row linha and moves on to the next row. The field pointer
    // is taken by reference because the lambda creates the widget and stores it in the member. The
    // eight calls fill rows 0 to 7, which leaves 8 for the gap, 9 for the user and 10 for the
    // password.
    const auto campo = [&](QLineEdit*& e, const char* nome, const QString& rotulo, QLabel** lbl = nullptr) {
        auto* l = new QLabel(rotulo, this);
        // Starting at "0,00" keeps a figure the caller does not fill readable as an amount; the
        // customer's field, which holds a name, is cleared afterwards.
        e = new QLineEdit(QStringLiteral("0,00"), this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setReadOnly(true);
        // Keeps the figures out of the Tab order, so that the keyboard moves between user and
        // password.
        e->setFocusPolicy(Qt::NoFocus);
        QPalette p = e->palette();
        p.setColor(QPalette::Base, palette().color(QPalette::ToolTipBase));
        e->setPalette(p);
        l->setBuddy(e);
        g->addWidget(l, linha, 0);
        g->addWidget(e, linha++, 1);
        if (lbl)
            *lbl = l;
        return l;
    };
    campo(EdtCliente, "EdtCliente", QStringLiteral("Destinatário"));
    EdtCliente->clear();
    EdtCliente->setMinimumWidth(300);
    campo(EdtLimiteCredito, "EdtLimiteCredito", QStringLiteral("Limite de crédito:"));
    campo(EdtAVencer, "EdtAVencer", QStringLiteral("Parcela(s) a vencer:"));
    campo(EdtChPre, "EdtChPre", QStringLiteral("Total em cheque(s) pré-datados:"));
    campo(EdtSaldoDevedor, "EdtSaldoDevedor", QStringLiteral("Saldo devedor + Ch. pré-datado(s):"));
    campo(EdtChDevolvido, "EdtChDevolvido", QStringLiteral("Total em cheque(s) devolvido(s):"));
    campo(EdtParcelaAtraso, "EdtParcelaAtraso", QStringLiteral("Parcela(s) em atraso: "));
    campo(EdtAFaturar, "EdtAFaturar", QStringLiteral("Valor a faturar:"), &LblValorFaturar);
    LblValorFaturar->setObjectName(QStringLiteral("LblValorFaturar"));
    for (QLineEdit* e : {EdtLimiteCredito, EdtAVencer, EdtChPre, EdtSaldoDevedor, EdtChDevolvido, EdtParcelaAtraso,
                         EdtAFaturar})
        e->setAlignment(Qt::AlignRight);

    auto* lu = new QLabel(QStringLiteral("Usuário"), this);
    cbbUsuario = new QComboBox(this);
    cbbUsuario->setObjectName(QStringLiteral("cbbUsuario"));
    lu->setBuddy(cbbUsuario);
    auto* ls = new QLabel(QStringLiteral("Senha"), this);
    EdtSenha = new QLineEdit(this);
    EdtSenha->setObjectName(QStringLiteral("EdtSenha"));
    configuraCampoSenha(EdtSenha);
    EdtSenha->setToolTip(QStringLiteral("Pressione ESC para sair"));
    cbbUsuario->setToolTip(EdtSenha->toolTip());
    ls->setBuddy(EdtSenha);
    LblAguarde = new QLabel(this);
    LblAguarde->setObjectName(QStringLiteral("LblAguarde"));
    LblAguarde->setStyleSheet(QStringLiteral("color: #9c1c1c;"));
    g->setRowMinimumHeight(linha++, 8);
    g->addWidget(lu, linha, 0);
    g->addWidget(cbbUsuario, linha++, 1);
    g->addWidget(ls, linha, 0);
    g->addWidget(EdtSenha, linha++, 1);
    g->addWidget(LblAguarde, linha++, 0, 1, 2);
    auto* dica = new QLabel(QStringLiteral("Pressione ESC para sair"), this);
    g->addWidget(dica, linha++, 0, 1, 2);

    QStringList nomes = SenhaUsuario::nomes(zv::dominio::conexao());
    // The list and the current user's name below are both put in upper case, so that the preset
    // text matches its entry.
    for (QString& n : nomes)
        n = n.toUpper();
    configuraComboUsuarios(cbbUsuario, nomes);
    bool ok = false;
    // A user code that is not a number leaves the name empty, and the box starts blank.
    const int usuario = EstadoLogin().cdUsuario.toInt(&ok);
    QString atual;
    if (ok)
        atual = SenhaUsuario::nomeDoUsuario(zv::dominio::conexao(), usuario).toUpper();
    cbbUsuario->setEditText(atual);

    connect(EdtSenha, &QLineEdit::returnPressed, this, zv::guardado(this, [this] { EdtSenhaKeyPress(); }));
    m_espera = new TEsperaTentativas(TFormLiberaAutorizacao::limite(), {EdtSenha}, {LblAguarde}, this);
    m_espera->aoTerminar = [this] { EdtSenha->setFocus(); };
    // Called at once because refusals in another supervisor dialog may already have started a
    // wait.
    m_espera->acompanha();
    EdtSenha->setFocus();
}

TFrmLiberaVendas::~TFrmLiberaVendas() = default;

void TFrmLiberaVendas::EdtSenhaKeyPress()
{
    zv::SemEnterParaTab semTab;
    // A disabled password field takes no attempt, so nothing is verified or counted.
    if (!EdtSenha->isEnabled())
        return;
    const auto v = TFormLiberaAutorizacao::Verifica(cbbUsuario->currentText(), EdtSenha->text(), TagLiberacaoVenda,
                                                    QStringLiteral("V"));
    if (v.liberado) {
        TFormLiberaAutorizacao::limite().aceita();
        // Set before the logging, so that a failure there cannot take the grant back.
        permissaoLiberada = true;
        // The release stands even when its log row cannot be written.
        try {
            zv::Currency valor;
            // An amount that cannot be read is logged with the default value; without this inner
            // catch the whole event row would be lost.
            try {
                valor = zv::Currency::deTexto(EdtAFaturar->text());
            } catch (const std::exception&) {
            }
            // The event is recorded under the logged-in operator's code, and the person who
            // released is named in its text. The discount dialog does it differently and stores
            // the supervisor's code.
            LogEventos::registra(QStringLiteral("Liberação de Vendas"), {}, {}, valor, EstadoLogin().codigoUsuario(),
                                 QStringLiteral("18"), QStringLiteral("Liberado por %1").arg(v.usuario.dsNome),
                                 zv::dominio::conexao());
        } catch (const std::exception& e) {
            RegistraErro(QStringLiteral("TFrmLiberaVendas.EdtSenhaKeyPress"), zv::detalheDe(e));
        }
        accept();
        return;
    }
    // Counted before the message is shown, so that the refusal already stands while the message is
    // open.
    const qint64 espera = TFormLiberaAutorizacao::limite().recusa();
    SenhaUsuario::registraRecusa(zv::dominio::conexao(), v.usuario, QStringLiteral("liberação de vendas"));
    zv::mensagens().mostra(zv::Mensagens::Tipo::Informacao, QStringLiteral("Acesso Negado!"), QStringLiteral("Informação"));
    // During a wait the field is left alone, as aoTerminar returns the focus to it; otherwise the
    // rejected text is selected for retyping.
    if (espera > 0) {
        m_espera->acompanha();
        return;
    }
    EdtSenha->selectAll();
    EdtSenha->setFocus();
}

void TFrmLiberaVendas::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        zv::porTecla([this] {
            // Cleared explicitly, so that a dialog used again after a grant does not report the
            // old permission.
            permissaoLiberada = false;
            reject();
        });
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace zv::vendas

#include "moc_FrmLiberaVendas.cpp"
