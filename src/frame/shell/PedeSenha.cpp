#include "frame/shell/PedeSenha.h"
#include "frame/data/LogEventos.h"
#include "frame/data/MensagensSistema.h"
#include "frame/shell/AlteraSenha.h"
#include "frame/shell/GanchosShell.h"
#include "frame/shell/CamposSenha.h"
#include "frame/util/Cifra.h"
#include "frame/util/ServicoNFe.h"
#include "frame/data/DModulo.h"
#include "frame/session/EstadoLogin.h"
#include "frame/session/Configuracao.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/data/FuncoesBanco.h"
#include "frame/shell/Inicio.h"
#include "frame/shell/PrimeiroAcesso.h"
#include "frame/shell/RegistroTelas.h"
#include "frame/shell/Principal.h"
#include "frame/store/FuncoesRede.h"
#include "frame/data/SenhaUsuario.h"
#include "platform/core/ArquivoIni.h"
#include "platform/core/Pastas.h"
#include "platform/db/Conexao.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/db/Transacao.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QTimer>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSqlRecord>
#include <memory>

QPointer<TFrmPedeSenha> FrmPedeSenha;
Ganchos<void()> TFrmPedeSenha::aposLogin;
Ganchos<void()> TFrmPedeSenha::CriaConexao2;
Ganchos<void(TFormPrincipal&, const QString&)> TFrmPedeSenha::abreMudancasSistema;
std::function<void()> TFrmPedeSenha::TerminaAplicacao = [] {
    // Queued: at start-up the message loop is not running yet.
    QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
};

namespace {

QSqlDatabase conexaoDoModulo() { return DModulo->Conexao(); }

void pausa() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

} // namespace

TFrmPedeSenha::TFrmPedeSenha(TFormPrincipal* principal)
    : QWidget(principal, Qt::Window | Qt::FramelessWindowHint)
    , m_principal(principal)
{
    setObjectName(QStringLiteral("FrmPedeSenha"));
    setWindowTitle(QStringLiteral("Vorn"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Over the main window, which takes no input while the login is open.
    if (principal)
        setWindowModality(Qt::WindowModal);

    QFrame* fundo = fundoDeJanela(this);

    auto* titulo = new QLabel(QStringLiteral("Vorn"), fundo);
    titulo->setObjectName(QStringLiteral("Label6"));
    QFont f = titulo->font();
    f.setPointSize(f.pointSize() + 10);
    f.setBold(true);
    titulo->setFont(f);
    titulo->setStyleSheet(QStringLiteral("color: #2b4a7a;"));

    m_lblNomeCliente = new QLabel(fundo);
    m_lblNomeCliente->setObjectName(QStringLiteral("LblNomeCliente"));
    m_lblNomeCliente->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_lblNomeCliente->setWordWrap(true);

    auto* lblUsuario = new QLabel(QStringLiteral("Usuário:"), fundo);
    lblUsuario->setObjectName(QStringLiteral("Label1"));
    m_editUsuario = new QComboBox(fundo);
    m_editUsuario->setObjectName(QStringLiteral("editUsuario"));
    configuraComboUsuarios(m_editUsuario, {});
    lblUsuario->setBuddy(m_editUsuario);

    auto* lblSenha = new QLabel(QStringLiteral("Senha:"), fundo);
    lblSenha->setObjectName(QStringLiteral("Label2"));
    m_editSenha = new QLineEdit(fundo);
    m_editSenha->setObjectName(QStringLiteral("EditSenha"));
    configuraCampoSenha(m_editSenha);
    m_editSenha->setToolTip(QStringLiteral("Digite a senha de acesso e tecle Enter"));
    lblSenha->setBuddy(m_editSenha);

    m_lblAlterar = new QLabel(QStringLiteral("Alterar Senha"), fundo);
    m_lblAlterar->setObjectName(QStringLiteral("LblAlterar"));
    m_lblAlterar->setCursor(Qt::PointingHandCursor);
    m_lblAlterar->setStyleSheet(QStringLiteral("color: #1d5fb8;"));
    m_lblAlterar->installEventFilter(this);

    auto* lblEsc = new QLabel(QStringLiteral("Pressione ESC para Sair."), fundo);
    lblEsc->setObjectName(QStringLiteral("Label3"));
    lblEsc->setStyleSheet(QStringLiteral("color: #666;"));
    m_lblData = new QLabel(fundo);
    m_lblData->setObjectName(QStringLiteral("LblData"));
    m_lblData->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_lblData->setStyleSheet(QStringLiteral("color: #666;"));

    auto* grade = new QGridLayout(fundo);
    grade->setContentsMargins(22, 16, 22, 12);
    grade->setHorizontalSpacing(10);
    grade->setVerticalSpacing(8);
    grade->addWidget(titulo, 0, 0, 1, 2);
    grade->addWidget(m_lblNomeCliente, 0, 2);
    grade->addWidget(lblUsuario, 1, 0);
    grade->addWidget(m_editUsuario, 1, 1, 1, 2);
    grade->addWidget(lblSenha, 2, 0);
    grade->addWidget(m_editSenha, 2, 1, 1, 2);
    grade->addWidget(m_lblAlterar, 3, 1);
    grade->setRowMinimumHeight(4, 6);
    grade->addWidget(lblEsc, 5, 0, 1, 2);
    grade->addWidget(m_lblData, 5, 2);
    grade->setColumnStretch(2, 1);
    setFixedSize(400, 230);
    setTabOrder(m_editUsuario, m_editSenha);

    m_cancelar1 = new QAction(QStringLiteral("Sair"), this);
    m_cancelar1->setObjectName(QStringLiteral("Cancelar1"));
    m_cancelar1->setShortcut(QKeySequence(Qt::Key_Escape));
    m_cancelar1->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(m_cancelar1);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(m_cancelar1, &QAction::triggered, this, zv::guardado(this, [this] { Cancelar1Click(); }));
    connect(m_editSenha, &QLineEdit::returnPressed, this, zv::guardado(this, [this] { EditSenhaKeyPress(); }));

    if (const QScreen* tela = principal ? principal->screen() : QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
}

TFrmPedeSenha::~TFrmPedeSenha() = default;

bool TFrmPedeSenha::FormCreate()
{
    // The evening backup reminder.
    lembraBackup();
    // At most two running copies on a workstation, never two on the same database.
    if (EstadoLogin().PrimeiroLogin && !verificaInstancias())
        return false;
    // An empty database: the first administrator is created before anybody can log in. The first
    // access takes the place of the login window, which the start-up shows before the database opens.
    if (!SenhaUsuario::existeUsuario(conexaoDoModulo())) {
        const bool visivel = isVisible();
        hide();
        if (!TFrmPrimeiroAcesso::pede(m_principal))
            return false;
        if (visivel)
            show();
    }
    // Company name, user list and the program file's date.
    m_lblNomeCliente->setText(NomeEmpresa());
    configuraComboUsuarios(m_editUsuario, SenhaUsuario::nomes(conexaoDoModulo()));
    m_lblData->setText(DataArquivo(zv::pastas::caminhoExecutavel()).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    return true;
}

void TFrmPedeSenha::lembraBackup()
{
    const QVariant ultimo = LogEventos::ultimoBackup(conexaoDoModulo());
    if (ultimo.isNull() || !ultimo.toDate().isValid())
        return;
    const qint64 dias = ultimo.toDate().daysTo(zv::db::Relogio::agoraServidor(conexaoDoModulo()).date());
    if (dias > 3)
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso,
                               QStringLiteral("Já faz %1 dias que o backup dos dados deste sistema não é executado no servidor.")
                                   .arg(dias),
                               QStringLiteral("Atenção, quanto vale seu banco de dados?"));
}

bool TFrmPedeSenha::verificaInstancias()
{
    const QString lista = CaminhoQuillonEstacao();
    if (QFile::exists(lista))
        QFile::setPermissions(lista, QFile::permissions(lista) | QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const int instancias = VerificaBancoEmUso();
    if (instancias > 0) {
        if (!QFile::exists(lista)) {
            zv::mensagens().avisa(QStringLiteral("Não foi possível identificar a base de dados do VORN que já está em execução. "
                                                 "Feche todas as instâncias do aplicativo e tente novamente."));
            return false;
        }
        if (instancias == 2) {
            zv::mensagens().informa(QStringLiteral("Não é possível abrir mais de dois VORN na mesma máquina."));
            return false;
        }
        if (BancoJaEmUso()) {
            zv::mensagens().avisa(QStringLiteral("Já existe um Vorn aberto nessa maquina para esta base de dados"));
            return false;
        }
    }
    RegistraBancoEmUso(instancias);
    return true;
}

bool TFrmPedeSenha::BancoJaEmUso() const { return ::BancoJaEmUso(zv::db::identidade(conexaoDoModulo())); }

void TFrmPedeSenha::RegistraBancoEmUso(int instancias) const { ::RegistraBancoEmUso(instancias, zv::db::identidade(conexaoDoModulo())); }

void TFrmPedeSenha::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    FormActivate();
}

void TFrmPedeSenha::FormActivate()
{
    // The three attempts count within one showing of the screen.
    defineTentativas(0);
    m_editUsuario->setFocus();
    m_editUsuario->lineEdit()->selectAll();
}

void TFrmPedeSenha::defineTentativas(int n)
{
    EstadoLogin().TentativasLogin = n;
}

void TFrmPedeSenha::closeEvent(QCloseEvent* e)
{
    if (m_principal)
        m_principal->painelStatus(0)->setText(m_editUsuario->currentText());
    QWidget::closeEvent(e);
}

bool TFrmPedeSenha::eventFilter(QObject* alvo, QEvent* e)
{
    if (alvo == m_lblAlterar) {
        if (e->type() == QEvent::Enter || e->type() == QEvent::Leave) {
            QFont f = m_lblAlterar->font();
            f.setUnderline(e->type() == QEvent::Enter);
            m_lblAlterar->setFont(f);
        } else if (e->type() == QEvent::MouseButtonRelease) {
            zv::protege(this, [this] { LblAlterarClick(); });
            return true;
        }
    }
    return QWidget::eventFilter(alvo, e);
}

void TFrmPedeSenha::EditSenhaKeyPress()
{
    if (m_editUsuario->currentText().isEmpty()) {
        zv::mensagens().avisa(QStringLiteral("Selecione o usuário!"));
        m_editUsuario->setFocus();
    } else if (m_editSenha->text().isEmpty()) {
        zv::mensagens().avisa(QStringLiteral("Digite a senha!"));
        m_editSenha->setFocus();
    } else {
        ValidaLogin();
    }
}

void TFrmPedeSenha::marca(std::int64_t& cronometro, const QString& etapa)
{
    // The timing log only helps diagnose a slow server; failing to write it never stops a login.
    try {
        GravaTempoInicializacao(cronometro, etapa);
    } catch (...) {
    }
    IniciaCronometro(cronometro);
}

void TFrmPedeSenha::ValidaLogin()
{
    if (m_validando)
        return;
    m_validando = true;
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{m_validando};

    TEstadoLogin& estado = EstadoLogin();
    const QSqlDatabase db = conexaoDoModulo();
    std::int64_t t = 0;
    // The start-up timing log of this login.
    CriaLogInicializacao();
    IniciaCronometro(t);
    // Installation flags of the workstation.
    const QString flagCliente = LeIniQuillon(QStringLiteral("CLIENTE"), QStringLiteral("flag"));
    estado.flagEmpresa = flagCliente.left(50);
    estado.FlagMatrizFilial = LeIniQuillon(QStringLiteral("MATRIZFILIAL"), QStringLiteral("flag")).left(10);
    estado.FlagEtiqueta = LeIniQuillon(QStringLiteral("ETIQUETA"), QStringLiteral("Flag")).left(50);
    marca(t, QStringLiteral("Leitura do Quillon.ini"));
    pausa();
    // The company flag moves once from the workstation's file into the configuration.
    if (!flagCliente.isEmpty()) {
        try {
            zv::db::Transacao tr(db);
            // The flag as the run uses it: its first 50 characters, all the column holds.
            zv::configuracao::gravaColuna(db, QLatin1String(zv::configuracao::nome::FlagEmpresa), estado.flagEmpresa);
            tr.confirma();
            // Emptied only once the row holds it, so the flag is never lost.
            GravaIniQuillon(QStringLiteral("CLIENTE"), QStringLiteral("flag"), QString());
            marca(t, QStringLiteral("Gravação do FLAG no banco de dados"));
        } catch (...) {
        }
    }
    // The previous user's rights go first.
    IniciaCronometro(t);
    estado.limpaPermissoes();
    marca(t, QStringLiteral("Limpeza do vetor de permissões"));
    pausa();
    // One more attempt of this showing.
    defineTentativas(estado.TentativasLogin + 1);
    // The user's row, his password and at least one right.
    const QString nome = m_editUsuario->currentText();
    SenhaUsuario::Usuario usuario = SenhaUsuario::le(db, nome);
    bool aceito = usuario.existe && SenhaUsuario::confere(m_editSenha->text(), usuario.dsSenha)
        && SenhaUsuario::contaPermissoes(db, usuario) > 0;
    marca(t, QStringLiteral("Validação de senha no banco de dados"));
    // Refused: logged; the third refusal closes the program.
    if (!aceito) {
        SenhaUsuario::registraRecusa(db, usuario, QStringLiteral("login"));
        if (estado.TentativasLogin >= 3) {
            zv::mensagens().erro(QStringLiteral("Você expirou a quantidade de tentativas!"));
            close();
            sai();
        } else {
            zv::mensagens().informa(QStringLiteral("Acesso Negado!"));
            m_editSenha->setFocus();
            m_editSenha->selectAll();
        }
        return;
    }
    // A password still in the legacy shifted form is replaced by a hash.
    SenhaUsuario::atualizaLegado(db, usuario, m_editSenha->text());
    // The logged-in user.
    estado.cdUsuario = QString::number(usuario.cdPessoa);
    estado.LiberaCaixaOperadores = QStringLiteral("N");
    // The permission vector: the user's rows in query order, at most 900.
    IniciaCronometro(t);
    std::vector<SenhaUsuario::LinhaPermissao> linhas;
    SenhaUsuario::lePermissoes(db, usuario.dsNome, [&linhas](const SenhaUsuario::LinhaPermissao& l) {
        linhas.push_back(l);
        return linhas.size() < size_t(TEstadoLogin::LinhasPermissao);
    });
    marca(t, QStringLiteral("Requisição de permissões no banco de dados"));
    for (size_t i = 0; i < linhas.size(); ++i) {
        estado.Permissoes[i] = linhas[i];
        if (linhas[i][0] == QLatin1String("32") && linhas[i][2] == QLatin1String("X"))
            estado.LiberaCaixaOperadores = QStringLiteral("S");
    }
    marca(t, QStringLiteral("Montagem do vetor de permissões"));
    // The day's promotions switch on and off.
    const QDate hoje = zv::db::Relogio::agoraServidor(db).date();
    GanchosShell::atualizacoesDoDia().executa(hoje);
    marca(t, QStringLiteral("Verificação de promoções nos produtos"));
    // The user name as chosen.
    estado.nmUsuario = nome.left(15);
    // The configuration copy and the cloud catalogue connection.
    const QSqlRecord linha = estado.carregaConfiguracao(db);
    DefineConexaoNuvem(linha);
    marca(t, QStringLiteral("Carregamento das variáveis do sistema"));
    // The first login builds the main window, with its menus, behind the login window.
    TFormPrincipal& p = principal();
    raise();
    // After-login hooks of the subsystems (the main menu adapts itself to the configuration).
    aposLogin.executa();
    marca(t, QStringLiteral("Alteração dos itens do Menu"));
    // The company in the status bar, the user's cash turn, his unread messages.
    p.painelStatus(2)->setText(estado.nmEmpresa);
    const auto turno = GanchosShell::turnoDoOperador().funcoes();
    estado.TurnoAtual = (turno.empty() ? QStringLiteral("1") : turno.front()(estado.cdUsuario, hoje)).left(1);
    ExibeMudancasSistema();
    close();
}

void TFrmPedeSenha::ExibeMudancasSistema()
{
    const int naoLidas = MensagensSistema::naoLidas(conexaoDoModulo(), EstadoLogin().codigoUsuario());
    if (naoLidas > 0)
        abreMudancasSistema.executa(principal(), EstadoLogin().cdUsuario);
}

void TFrmPedeSenha::LblAlterarClick()
{
    TFormAlteraSenha::abre(this, [login = QPointer<TFrmPedeSenha>(this)](const QString& nome) {
        if (login)
            login->recebeUsuario(nome);
    });
    // Back from the change screen the login screen is active again.
    FormActivate();
    if (!m_editUsuario->currentText().isEmpty())
        m_editSenha->setFocus();
}

void TFrmPedeSenha::recebeUsuario(const QString& nome)
{
    m_editUsuario->setEditText(nome);
    m_editSenha->clear();
    m_editSenha->setFocus();
}

void TFrmPedeSenha::Cancelar1Click()
{
    if (m_principal) {
        if (m_principal->close())
            close();
        return;
    }
    // The first login, before the main window exists: the same exit as that window's close. Its
    // backup item is enabled once the backup screen is registered; nobody holds the backup right
    // before a login, so in the evening the denial shows and the program ends.
    const auto saida = TFormPrincipal::ConfirmaSaida(
        TemTela(QStringLiteral("MiBackup")) && !TelaAberta(QStringLiteral("MiBackup")), {});
    if (saida == TFormPrincipal::Saida::Fica)
        return;
    if (saida == TFormPrincipal::Saida::Sai)
        TFormPrincipal::LimpezaSaida();
    close();
    sai();
}

TFormPrincipal& TFrmPedeSenha::principal()
{
    if (!m_principal)
        m_principal = &Inicio::principal();
    return *m_principal;
}

void TFrmPedeSenha::sai()
{
    if (m_principal)
        m_principal->close();
    else if (TerminaAplicacao)
        TerminaAplicacao();
}

QString TFrmPedeSenha::RetornaWS(const QString& uf) { return ::RetornaWS(uf); }

void TFrmPedeSenha::DefineConexaoNuvem(const QSqlRecord& linha)
{
    if (!DModulo)
        return;
    const TEstadoLogin& e = EstadoLogin();
    const int i = linha.indexOf(QStringLiteral("nmBancoNuvem"));
    const QString banco = i < 0 ? QString() : linha.value(i).toString();
    if (!e.SyncProdutoNuvem || banco.isEmpty() || e.dsIPMaquinaVirtual.isEmpty()) {
        DModulo->defineConexaoWEB(DModulo->stringConexao());
        return;
    }
    // The catalogue server's account is a setting of the workstation ([NUVEM] of ConfSQL.ini, the
    // password encrypted as the connection string is), never part of the program.
    const zv::ArquivoIni ini(zv::pastas::arquivo(QStringLiteral("ConfSQL.ini")));
    zv::db::ParametrosConexao p;
    p.motor = zv::db::Motor::PostgreSQL;
    p.host = e.dsIPMaquinaVirtual;
    p.porta = ini.le(QStringLiteral("NUVEM"), QStringLiteral("Porta"), QStringLiteral("5432")).toInt();
    p.banco = banco;
    p.usuario = ini.le(QStringLiteral("NUVEM"), QStringLiteral("Usuario"), QStringLiteral("sa"));
    p.senha = LeSenhaNuvemConfSQL();
    DModulo->defineConexaoWEB(p.paraTexto());
}

namespace {

// The login window's reading of the database (TFrmPedeSenha::FormCreate); false when the program must
// end: the window is gone then.
bool leBanco(TFrmPedeSenha* tela)
{
    try {
        if (!tela->FormCreate()) {
            delete tela;
            if (TFrmPedeSenha::TerminaAplicacao)
                TFrmPedeSenha::TerminaAplicacao();
            return false;
        }
    } catch (...) {
        delete tela;
        throw;
    }
    return true;
}

// The subsystems' internet check, once the window is on the screen and has read the database (it
// reads the store's check addresses). The flag is the check's alone: the system's own network state
// says nothing of the internet when the local network is up without it.
void acompanhaInternet(TFrmPedeSenha* tela)
{
    QTimer::singleShot(0, tela, [] { TFrmPedeSenha::CriaConexao2.executa(); });
}

} // namespace

void AbreLogin(TFormPrincipal* principal)
{
    auto* tela = new TFrmPedeSenha(principal);
    // At start-up the window is shown before the database opens (Inicio::inicia) and reads it once it
    // is open; over the main window it reads it first.
    const bool antesDoBanco = !principal && DModulo && DModulo->stringConexao().isEmpty();
    if (!antesDoBanco && !leBanco(tela))
        return;
    FrmPedeSenha = tela;
    tela->show();
    tela->raise();
    tela->activateWindow();
    if (!antesDoBanco) {
        acompanhaInternet(tela);
        return;
    }
    // A step of this window alone: it leaves the list when it runs or when the window goes first.
    auto chave = std::make_shared<int>(0);
    *chave = Inicio::etapas().aoConectar.registra([janela = QPointer<TFrmPedeSenha>(tela), chave] {
        Inicio::etapas().aoConectar.remove(*chave);
        if (janela && leBanco(janela))
            acompanhaInternet(janela);
    });
    QObject::connect(tela, &QObject::destroyed, [chave] { Inicio::etapas().aoConectar.remove(*chave); });
}

void TrocaUsuario(TFormPrincipal& principal)
{
    EstadoLogin().PrimeiroLogin = false;
    AbreLogin(&principal);
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == QLatin1String("FormMudancasSistema"))
            w->close();
}

void registraLogin(Inicio::Etapas& etapas)
{
    etapas.abreLogin.registra([](TFormPrincipal* principal) { AbreLogin(principal); });
}

#include "moc_PedeSenha.cpp"
