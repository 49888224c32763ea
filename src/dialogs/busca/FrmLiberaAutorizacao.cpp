#include "dialogs/busca/FrmLiberaAutorizacao.h"

#include "domain/comum/Dominio.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/shell/CamposSenha.h"
#include "frame/shell/LimiteTentativas.h"
#include "platform/ui/FiltroTeclado.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

QPointer<TFormLiberaAutorizacao> FormLiberaAutorizacao;

namespace {

// Refusals since the last granted release and their wait, for the whole program run.
TLimiteTentativas& limiteLiberacao()
{
    static TLimiteTentativas l;
    return l;
}

// Position in SenhaUsuario::LinhaPermissao (nrTag, dsIncluir, dsAlterar, dsExcluir, dsVisualizar,
// dsImprimir, dsBaixa) of the column an action letter asks; -1 for the row alone.
int colunaDaAcao(const QString& coluna)
{
    static constexpr std::pair<char, int> Acoes[] = {{'N', 1}, {'A', 2}, {'V', 4}, {'E', 3}, {'B', 6}, {'I', 5}};
    for (const auto& [letra, posicao] : Acoes)
        if (coluna == QString(QLatin1Char(letra)))
            return posicao;
    return -1;
}

} // namespace

TFormLiberaAutorizacao::TFormLiberaAutorizacao(QWidget* AOwner, const QString& vTag, const QString& vColuna,
                                               bool& TemPermissao, int& cdfuncionario, const QString& nomeUsuarioLogado)
    : QDialog(AOwner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_tag(vTag)
    , m_coluna(vColuna)
    , m_temPermissao(TemPermissao)
    , m_cdfuncionario(cdfuncionario)
{
    m_temPermissao = false;
    setObjectName(QStringLiteral("FormLiberaAutorizacao"));
    setWindowTitle(QStringLiteral("Verificar Permissão"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setAutoFillBackground(true);
    QPalette fundo = palette();
    fundo.setColor(QPalette::Window, QColor(0xD6, 0xE9, 0xFA)); // light blue
    setPalette(fundo);

    LblUsuario = new QLabel(QStringLiteral("Usuário"), this);
    LblUsuario->setObjectName(QStringLiteral("LblUsuario"));
    cbbUsuario = new QComboBox(this);
    cbbUsuario->setObjectName(QStringLiteral("cbbUsuario"));
    cbbUsuario->setToolTip(QStringLiteral("Selecione um usuário cadastrado no sistema"));
    LblUsuario->setBuddy(cbbUsuario);

    LblSenha = new QLabel(QStringLiteral("Senha"), this);
    LblSenha->setObjectName(QStringLiteral("LblSenha"));
    EdtSenha = new QLineEdit(this);
    EdtSenha->setObjectName(QStringLiteral("EdtSenha"));
    configuraCampoSenha(EdtSenha);
    EdtSenha->setToolTip(QStringLiteral("Digite a senha e press. ENTER, ou press. ESC para retornar"));
    LblSenha->setBuddy(EdtSenha);

    LblAguarde = new QLabel(this);
    LblAguarde->setObjectName(QStringLiteral("LblAguarde"));
    LblAguarde->setWordWrap(true);
    LblAguarde->setStyleSheet(QStringLiteral("color: #9c1c1c;"));
    Label3 = new QLabel(QStringLiteral("Pressione \"ESC\" para sair"), this);
    Label3->setObjectName(QStringLiteral("Label3"));

    auto* grade = new QGridLayout(this);
    grade->setContentsMargins(16, 12, 16, 10);
    grade->setVerticalSpacing(4);
    grade->addWidget(LblUsuario, 0, 0);
    grade->addWidget(cbbUsuario, 1, 0);
    grade->setRowMinimumHeight(2, 6);
    grade->addWidget(LblSenha, 3, 0);
    grade->addWidget(EdtSenha, 4, 0);
    grade->addWidget(LblAguarde, 5, 0);
    grade->addWidget(Label3, 6, 0);
    setFixedSize(300, 190);
    setTabOrder(cbbUsuario, EdtSenha);

    // The users, the logged-in one proposed; a database error here reaches the caller.
    QStringList nomes = SenhaUsuario::nomes(zv::dominio::conexao());
    for (QString& n : nomes)
        n = n.toUpper();
    configuraComboUsuarios(cbbUsuario, nomes);
    cbbUsuario->setEditText(nomeUsuarioLogado.toUpper());

    connect(EdtSenha, &QLineEdit::returnPressed, this, zv::guardado(this, [this] { EdtSenhaKeyPress(); }));

    m_espera = new TEsperaTentativas(limiteLiberacao(), {EdtSenha}, {LblAguarde}, this);
    m_espera->aoTerminar = [this] { EdtSenha->setFocus(); };
    // A wait left by earlier refusals goes on in this dialog.
    m_espera->acompanha();
    cbbUsuario->setFocus();
}

TFormLiberaAutorizacao::~TFormLiberaAutorizacao() = default;

TFormLiberaAutorizacao::Verificacao TFormLiberaAutorizacao::Verifica(const QString& nome, const QString& senha,
                                                                     const QString& tag, const QString& coluna)
{
    Verificacao r;
    const QSqlDatabase db = zv::dominio::conexao();
    r.usuario = SenhaUsuario::le(db, nome);
    if (!r.usuario.existe || !SenhaUsuario::confere(senha, r.usuario.dsSenha))
        return r;
    // A legacy password becomes a hash, as at the login; rows left under his older passwords go
    // with it, so his rights are exactly those the login loads. A stored value changed meanwhile
    // releases nothing.
    if (!SenhaUsuario::atualizaLegado(db, r.usuario, senha))
        return r;
    bool tagValida = false;
    const int nrTag = tag.trimmed().toInt(&tagValida);
    if (!tagValida)
        return r;
    const int posicao = colunaDaAcao(coluna);
    SenhaUsuario::lePermissoes(db, r.usuario.dsNome, [&](const SenhaUsuario::LinhaPermissao& linha) {
        if (linha[0].toInt() == nrTag && (posicao < 0 || linha[posicao] == QLatin1String("X")))
            r.liberado = true;
        return !r.liberado;
    });
    return r;
}

void TFormLiberaAutorizacao::EdtSenhaKeyPress()
{
    // The Enter that ran the check moves no focus.
    zv::SemEnterParaTab semTab;
    if (!EdtSenha->isEnabled())
        return;
    const Verificacao v = Verifica(cbbUsuario->currentText(), EdtSenha->text(), m_tag, m_coluna);
    if (v.liberado) {
        limiteLiberacao().aceita();
        m_cdfuncionario = v.usuario.cdPessoa;
        m_temPermissao = true;
        accept();
        return;
    }
    // Counted before anything else can fail; the log names the user tried (never what was typed
    // for an unknown one) and the right asked.
    const qint64 espera = limiteLiberacao().recusa();
    SenhaUsuario::registraRecusa(zv::dominio::conexao(), v.usuario,
                                 QStringLiteral("liberação %1 %2").arg(m_tag, m_coluna));
    zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, QStringLiteral("Acesso Negado"),
                           QStringLiteral("Restrição de Acesso"));
    if (espera > 0) {
        m_espera->acompanha();
        return;
    }
    EdtSenha->setFocus();
    EdtSenha->selectAll();
}

int TFormLiberaAutorizacao::tentativasPermitidas() { return TLimiteTentativas::tentativasPermitidas(); }
int TFormLiberaAutorizacao::atrasoPadrao(int excedente) { return TLimiteTentativas::atrasoPadrao(excedente); }
void TFormLiberaAutorizacao::defineAtraso(Atraso atraso) { limiteLiberacao().defineAtraso(std::move(atraso)); }
void TFormLiberaAutorizacao::zeraRecusas() { limiteLiberacao().zera(); }
int TFormLiberaAutorizacao::recusas() { return limiteLiberacao().recusas(); }
TLimiteTentativas& TFormLiberaAutorizacao::limite() { return limiteLiberacao(); }

#include "moc_FrmLiberaAutorizacao.cpp"
