/*
 * Builds two maintenance panels and provides the certificate choice, the technician's password
 * check and a hidden history memo. Each panel comes from one call with its button handlers already
 * connected; the handlers use the panel as their context, so the connections end with it. The
 * script view and the INI view both read their file through leTexto, which settles the encoding.
 * The file and password dialogs pass through replaceable functions looked up at the moment of the
 * call, and the refusal counter of the password check is likewise one object for the whole program
 * run.
 */
#include "admin/configuracao/FerramentasConfiguracao.h"
#include "admin/configuracao/BancoFerramentas.h"

#include "frame/data/FuncoesArquivo.h"
#include "frame/data/LogEventos.h"
#include "frame/data/SenhaUsuario.h"
#include "frame/session/EstadoLogin.h"
#include "frame/session/Permissoes.h"
#include "frame/shell/LimiteTentativas.h"
#include "platform/core/ArquivoIni.h"
#include "platform/core/Erro.h"
#include "platform/core/Pastas.h"
#include "platform/db/Conexao.h"
#include "platform/db/Consulta.h"
#include "platform/nfe/Certificado.h"
#include "platform/text/Win1252.h"
#include "platform/ui/FiltroTeclado.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringDecoder>
#include <QTextEdit>
#include <QVBoxLayout>
#include <memory>

namespace zv::admin {
namespace {

// Shared by the masking, by the refusal to write and by the technician's hash, so the section that
// is hidden is the same one that holds the hash.
const QLatin1String SecaoSeguranca("Seguranca");

// The hash of the maker's technician password, written to Quillon.ini when the workstation has
// none yet; the password itself is not kept anywhere.
const char* const HashTecnicoPadrao =
    "$argon2id$v=19$m=65536,t=2,p=1$NPlgmQjV18zqwWSY3RF9Uw$liMB0f8Rmad8gokyBCHFlfvNX7KEcwexg3mq9jE4aSo";

// Answers a reference to a static created on first use: defineEscolheArquivo assigns through it,
// and escolhe tests it. It starts as an empty function, which converts to false and so leads to
// the real dialog.
EscolheArquivo& escolheArquivo()
{
    static EscolheArquivo f;
    return f;
}

PedeSenhaCertificado& pedeSenha()
{
    static PedeSenhaCertificado f;
    return f;
}

// Answers the chosen path, or an empty string when the user cancels. Mind the order of the
// arguments: the replacement takes the filter before the earlier file, QFileDialog the other way
// round.
QString escolhe(QWidget* pai, const QString& titulo, const QString& filtro, const QString& anterior)
{
    if (escolheArquivo())
        return escolheArquivo()(pai, titulo, filtro, anterior);
    // A named local, so it stays in force until the modal dialog has closed and the function
    // returns.
    zv::SemEnterParaTab semEnter;
    return QFileDialog::getOpenFileName(pai, titulo, anterior, filtro);
}

// Keeps two answers apart: nullopt means the user cancelled, while an empty string is a password
// confirmed with nothing typed, which is still tried on the file.
std::optional<QString> senhaCertificado(QWidget* pai)
{
    if (pedeSenha())
        return pedeSenha()(pai);
    zv::SemEnterParaTab semEnter;
    QInputDialog dlg(pai);
    dlg.setObjectName(QStringLiteral("DlgSenhaCertificado"));
    dlg.setWindowTitle(QStringLiteral("Certificado digital"));
    dlg.setLabelText(QStringLiteral("Senha do certificado:"));
    dlg.setTextEchoMode(QLineEdit::Password);
    dlg.setOkButtonText(QStringLiteral("OK"));
    dlg.setCancelButtonText(QStringLiteral("Cancelar"));
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    return dlg.textValue();
}

// A text file as the user wrote it: UTF-8, or Windows-1252 when the bytes are not UTF-8.
QString leTexto(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw zv::Erro(QStringLiteral("Não foi possível ler o arquivo %1.").arg(QFileInfo(arquivo).fileName()));
    const QByteArray bytes = f.readAll();
    auto utf8 = QStringDecoder(QStringDecoder::Utf8);
    // The error state is set by decoding, so hasError() can be asked only after this line. One
    // invalid sequence is enough to have all the bytes decoded again as Windows-1252; the partial
    // UTF-8 result is thrown away.
    QString texto = utf8.decode(bytes);
    if (utf8.hasError())
        texto = zv::win1252::decodifica(bytes);
    // A byte order mark must not stay in front of the text: trimmed() does not remove it, so a
    // section header on the first line would not start with '[' and quillonMascarado would miss
    // the section.
    if (texto.startsWith(QChar(0xFEFF)))
        texto.remove(0, 1);
    return texto;
}

QString caminhoQuillon() { return zv::pastas::arquivo(QStringLiteral("Quillon.ini")); }

// Quillon.ini as the memo shows it: the values of [Seguranca] masked.
QString quillonMascarado()
{
    const QString caminho = caminhoQuillon();
    // A hidden or read-only file is made readable and writable first (its owner's rights).
    if (QFileInfo::exists(caminho))
        QFile::setPermissions(caminho, QFile::permissions(caminho) | QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // A missing file skips the change of permissions above and ends here, with the error leTexto
    // throws.
    QStringList linhas = leTexto(caminho).split(QLatin1Char('\n'));
    // Carries the current section from line to line. It is false until a header is met, so keys
    // above the first header are shown as they are.
    bool seguranca = false;
    for (QString& l : linhas) {
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
        // The tests run on the trimmed copy, while unmasked lines go to the memo with their own
        // indentation. In "[ seguranca ]" the brackets are cut, the rest is trimmed and compared
        // without case, so it counts as the section. A masked line is cut at its first '=':
        // "SenhaTecnico=a=b" becomes "SenhaTecnico=********", with nothing of the value left
        // behind.
        const QString t = l.trimmed();
        if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']')))
            seguranca = t.mid(1, t.size() - 2).trimmed().compare(SecaoSeguranca, Qt::CaseInsensitive) == 0;
        else if (seguranca && t.contains(QLatin1Char('=')))
            l = t.section(QLatin1Char('='), 0, 0) + QStringLiteral("=********");
    }
    // Text that ends in a line break splits into one extra empty item: "a\nb\n" gives "a", "b" and
    // "". That item alone is dropped; other blank lines at the end stay.
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    return linhas.join(QLatin1Char('\n'));
}

// A null `nome` is allowed and leaves the label without an object name, as the captions of the
// grids do. The parent widget owns the label.
QLabel* rotulo(const QString& texto, const char* nome, QWidget* pai)
{
    auto* l = new QLabel(texto, pai);
    if (nome)
        l->setObjectName(QLatin1String(nome));
    return l;
}

QPushButton* botao(const QString& texto, const char* nome, QWidget* pai)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    return b;
}

QLabel* aviso(const QString& texto, const char* nome, QWidget* pai)
{
    auto* l = rotulo(texto, nome, pai);
    l->setWordWrap(true);
    l->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold;"));
    return l;
}

} // namespace

// Takes effect from the next dialog on, since escolhe and senhaCertificado look the function up at
// each call.
void defineEscolheArquivo(EscolheArquivo f) { escolheArquivo() = std::move(f); }
void definePedeSenhaCertificado(PedeSenhaCertificado f) { pedeSenha() = std::move(f); }

// Answers a view with `lido` false in four cases: no file, an empty key, a connection text without
// a database, and an exception while the text is restored or parsed. The caller cannot tell them
// apart.
VisaoBanco CarregaConfSQL(const QString& caminho)
{
    VisaoBanco v;
    // The existence test comes first, so a missing file gives the same empty text as a missing
    // value and no ArquivoIni is opened for it.
    const QString guardado = QFileInfo::exists(caminho) ? zv::ArquivoIni(caminho).le(QStringLiteral("BD"), QStringLiteral("Path")) : QString();
    if (guardado.isEmpty())
        return v;
    try {
        const auto p = zv::db::ParametrosConexao::deTexto(RestauraConexaoConfSQL(guardado));
        if (!p.temBanco())
            return v;
        if (p.motor == zv::db::Motor::SQLite) {
            // The embedded database is a file on this workstation.
            const QFileInfo arquivo(p.arquivoSQLite());
            // With the station's own name as server, the comparison made by Button4 finds both
            // names equal and reports this computer as the server.
            v.banco = arquivo.fileName();
            v.servidor = NomeEstacao();
        } else {
            v.banco = p.banco;
            v.servidor = p.host;
        }
        // Set last, after the steps that can throw, so an exception on the way leaves it false.
        v.lido = true;
    } catch (const std::exception&) {
        // Unreadable: the view says so, the text itself is never shown.
    }
    return v;
}

// The widgets are children of the panel and go with it. The database labels start empty and are
// filled when Button4 is clicked, so building the panel reads neither ConfSQL.ini nor the network
// address.
QWidget* criaPainelAtualizacao(QWidget* pai)
{
    auto* painel = new QWidget(pai);
    painel->setObjectName(QStringLiteral("PnlAtualizacao"));
    auto* raiz = new QVBoxLayout(painel);

    // How this workstation reaches the database.
    auto* grupoBanco = new QGroupBox(QStringLiteral("Banco de dados desta estação"), painel);
    grupoBanco->setObjectName(QStringLiteral("GrpBanco"));
    auto* grade = new QGridLayout(grupoBanco);
    auto* label31 = rotulo(QString(), "Label31", grupoBanco);
    auto* label33 = rotulo(QString(), "Label33", grupoBanco);
    auto* label44 = rotulo(QString(), "Label44", grupoBanco);
    auto* label46 = rotulo(QString(), "Label46", grupoBanco);
    auto* label47 = rotulo(QString(), "Label47", grupoBanco);
    label47->setStyleSheet(QStringLiteral("font-weight: bold;"));
    const std::pair<const char*, QLabel*> linhas[] = {
        {"N° do IP Local --------------->", label31}, {"Nome do computador ---->", label33},
        {"Nome Banco de Dados ->", label44}, {"Local Base de Dados ---->", label46},
    };
    // The row counter runs on past the loop: the four captions take rows 0 to 3, label47 then
    // spans both columns of row 4, and button4 lands on row 5. A caption added to the list moves
    // the last two down by itself.
    int linha = 0;
    for (const auto& [legenda, valor] : linhas) {
        grade->addWidget(rotulo(QString::fromUtf8(legenda), nullptr, grupoBanco), linha, 0);
        valor->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grade->addWidget(valor, linha++, 1);
    }
    grade->addWidget(label47, linha++, 0, 1, 2);
    auto* button4 = botao(QStringLiteral("Configurações do Banco"), "Button4", grupoBanco);
    grade->addWidget(button4, linha, 0, 1, 1, Qt::AlignLeft);
    grade->setColumnStretch(1, 1);
    raiz->addWidget(grupoBanco);

    // The script run.
    auto* grupoScript = new QGroupBox(QStringLiteral("Atualização do banco de dados"), painel);
    grupoScript->setObjectName(QStringLiteral("GrpScript"));
    auto* colunaScript = new QVBoxLayout(grupoScript);
    auto* richEdit1 = new QTextEdit(grupoScript);
    richEdit1->setObjectName(QStringLiteral("RichEdit1"));
    // Read-only, so the text that runs is the text of a loaded file and cannot be edited here.
    // Button3 takes the script from this view and does not read the file again.
    richEdit1->setReadOnly(true);
    richEdit1->setAcceptRichText(false);
    richEdit1->setLineWrapMode(QTextEdit::NoWrap);
    richEdit1->setFont(QFont(QStringLiteral("Monospace")));
    colunaScript->addWidget(richEdit1, 1);
    auto* botoes = new QHBoxLayout;
    auto* button2 = botao(QStringLiteral("Localizar arquivo de script..."), "Button2", grupoScript);
    auto* button3 = botao(QStringLiteral("Atualizar agora"), "Button3", grupoScript);
    botoes->addWidget(button2);
    botoes->addWidget(button3);
    botoes->addStretch(1);
    colunaScript->addLayout(botoes);
    colunaScript->addWidget(aviso(QStringLiteral("Atenção, somente atualizar o banco de dados com o conhecimento e aval da QUILLON INFORMÁTICA"),
                                  "StaticText1", grupoScript));
    raiz->addWidget(grupoScript, 1);

    // The open dialog keeps the file chosen before: cancelling it loads that file again.
    auto arquivoScript = std::make_shared<QString>();
    QObject::connect(button2, &QPushButton::clicked, painel, zv::guardado(painel, [=] {
        const QString escolhido = escolhe(painel, QStringLiteral("Localizar arquivo de script"),
                                          QStringLiteral("All (*.txt *.sql);;TXT (*.txt);;SQL (*.sql)"), *arquivoScript);
        if (!escolhido.isEmpty())
            *arquivoScript = escolhido;
        // True only while no file has ever been chosen in this panel, because a cancelled dialog
        // leaves the earlier path in place.
        if (arquivoScript->isEmpty()) {
            richEdit1->clear();
            return;
        }
        richEdit1->setPlainText(leTexto(*arquivoScript));
    }));

    QObject::connect(button3, &QPushButton::clicked, painel, zv::guardado(painel, [=] {
        // The checks go from cheap to binding: a blank script leaves without a word, then the
        // right is asked for, then the user confirms. The same string that was tested is the one
        // that runs, even if the view changes meanwhile.
        const QString script = richEdit1->toPlainText();
        if (script.trimmed().isEmpty())
            return;
        // Anything but exactly "S" stops the run, and the script stays in view.
        if (VerificaPermissao(QString::number(TagScriptSQL), QStringLiteral("V"), true) != QLatin1String("S"))
            return;
        // A refusal empties the view, so the script must be loaded again before it can run.
        // Opening the file dialog and cancelling it is enough for that.
        if (!zv::mensagens().pergunta(QStringLiteral("Tem certeza que deseja rodar este script agora?"))) {
            richEdit1->clear();
            return;
        }
        rodaScript(script); // a failure reaches the error handler; the script stays in view
        zv::mensagens().informa(QStringLiteral("Banco de dados atualizado com sucesso!!!"));
        richEdit1->clear();
    }));

    QObject::connect(button4, &QPushButton::clicked, painel, zv::guardado(painel, [=] {
        label31->setText(EnderecoIP());
        label33->setText(NomeEstacao());
        const VisaoBanco v = CarregaConfSQL(zv::pastas::arquivo(QStringLiteral("ConfSQL.ini")));
        if (v.lido) {
            label44->setText(v.banco);
            label46->setText(v.servidor);
        } else {
            zv::mensagens().avisa(QStringLiteral("Não foi possível ler o arquivo."));
        }
        // The role is derived by comparing the two names as shown, ignoring case: "caixa1" and
        // "CAIXA1" are the same computer.
        const bool servidor = label33->text().toUpper() == label46->text().toUpper();
        label47->setText(servidor ? QStringLiteral("Este é o servidor") : QStringLiteral("Esta é uma estação"));
    }));
    return painel;
}

// The memo starts empty and is filled by BitBtn4 or after a save, in both cases through
// quillonMascarado, so the values of the protected section do not reach the screen.
QWidget* criaPainelChavesQuillon(QWidget* pai)
{
    auto* painel = new QWidget(pai);
    painel->setObjectName(QStringLiteral("PnlChavesQuillon"));
    auto* raiz = new QVBoxLayout(painel);
    raiz->addWidget(aviso(QStringLiteral("ATENÇÃO - Esta configuração poderá deixar seu sistema funcionando de forma errada, "
                                         "somente altere  aqui se tiver certeza. Ela vale somente para este computador."),
                          "LblAvisoChaves", painel));

    auto* grade = new QGridLayout;
    auto* edtChave = new QLineEdit(painel);
    edtChave->setObjectName(QStringLiteral("EdtChave"));
    auto* edtFlag = new QLineEdit(painel);
    edtFlag->setObjectName(QStringLiteral("EdtFlag"));
    auto* edtParametro = new QLineEdit(painel);
    edtParametro->setObjectName(QStringLiteral("EdtParametro"));
    const std::pair<const char*, QLineEdit*> campos[] = {
        {"Definição da chave", edtChave}, {"Definição do flag", edtFlag}, {"Definição do parâmetro", edtParametro}};
    int linha = 0;
    for (const auto& [legenda, edit] : campos) {
        auto* l = rotulo(QString::fromUtf8(legenda), nullptr, painel);
        l->setBuddy(edit);
        grade->addWidget(l, linha, 0);
        grade->addWidget(edit, linha++, 1);
    }
    grade->setColumnStretch(1, 1);
    raiz->addLayout(grade);

    auto* botoes = new QHBoxLayout;
    auto* bitBtn4 = botao(QStringLiteral("Localizar configuração"), "BitBtn4", painel);
    bitBtn4->setToolTip(QStringLiteral("Localiza a configuração da atual da porta"));
    auto* bitBtn3 = botao(QStringLiteral("Salvar a  nova configuração"), "BitBtn3", painel);
    bitBtn3->setToolTip(QStringLiteral("Salva a nova configuração da porta da impressora fiscal"));
    botoes->addWidget(bitBtn4);
    botoes->addWidget(bitBtn3);
    botoes->addStretch(1);
    raiz->addLayout(botoes);

    auto* memo2 = new QPlainTextEdit(painel);
    memo2->setObjectName(QStringLiteral("Memo2"));
    memo2->setReadOnly(true);
    memo2->setLineWrapMode(QPlainTextEdit::NoWrap);
    raiz->addWidget(memo2, 1);

    QObject::connect(bitBtn4, &QPushButton::clicked, painel,
                     zv::guardado(painel, [=] { memo2->setPlainText(quillonMascarado()); }));

    QObject::connect(bitBtn3, &QPushButton::clicked, painel, zv::guardado(painel, [=] {
        // Section and key are required, and without them the click does nothing. An empty
        // parameter is accepted and writes an empty value.
        if (edtFlag->text().isEmpty() || edtChave->text().isEmpty())
            return;
        // Trimmed before the comparison below, so spaces around the name do not get past the
        // refusal. What is tested is also what is written.
        const QString secao = edtChave->text().trimmed().toUpper();
        if (secao.compare(SecaoSeguranca, Qt::CaseInsensitive) == 0) {
            zv::mensagens().avisa(QStringLiteral("A seção SEGURANCA não pode ser alterada por aqui."));
            return;
        }
        if (!zv::mensagens().pergunta(QStringLiteral("Tem certeza que deseja alterar o arquivo de configuração agora?")))
            return;
        // Each part has its own form: " Porta " and " Com " are written as section PORTA and key
        // com, while the parameter is put in upper case with its spaces kept.
        GravaIniQuillon(secao, edtFlag->text().trimmed().toLower(), edtParametro->text().toUpper());
        memo2->setPlainText(quillonMascarado());
    }));
    return painel;
}

// Cancelling either dialog gives nullopt. Errors from reading the certificate are not caught here
// and reach the caller. The path and the password are used for this one reading and are not part
// of the answer.
std::optional<CertificadoEscolhido> EscolherCertificado(QWidget* pai)
{
    const QString arquivo = escolhe(pai, QStringLiteral("Certificado digital"),
                                    QStringLiteral("Certificados (*.pfx *.p12 *.pem *.crt *.cer);;"
                                                   "PKCS#12 (*.pfx *.p12);;PEM (*.pem *.crt *.cer)"),
                                    QString());
    if (arquivo.isEmpty())
        return std::nullopt;
    QString senha;
    // The kind of file decides whether a password is asked for. The other kinds go on with an
    // empty one.
    if (zv::nfe::ehPkcs12(arquivo)) {
        const auto s = senhaCertificado(pai);
        if (!s)
            return std::nullopt;
        senha = *s;
    }
    const zv::nfe::DadosCertificado d = zv::nfe::leCertificado(arquivo, senha);
    return CertificadoEscolhido{d.nome, d.numeroSerie};
}

// One counter for the whole run, so closing and reopening the form does not reset the refusals.
// The reference lets callers ask about the same wait that confereSenhaTecnico applies.
TLimiteTentativas& limiteSenhaTecnico()
{
    static TLimiteTentativas l;
    return l;
}

bool confereSenhaTecnico(const QString& digitada)
{
    if (digitada.isEmpty())
        return false; // leaving the field empty is no try
    // During the wait the answer comes before the hash is read: such a try is neither counted as a
    // refusal nor logged, so it does not add to the count.
    if (limiteSenhaTecnico().emEspera())
        return false;
    QString hash = LeIniQuillon(SecaoSeguranca, QStringLiteral("SenhaTecnico")).trimmed();
    // The first real try on a workstation without a hash writes the default one, whether or not
    // that try then succeeds. Later tries read it back from the file.
    if (hash.isEmpty()) {
        hash = QString::fromLatin1(HashTecnicoPadrao);
        GravaIniQuillon(SecaoSeguranca, QStringLiteral("SenhaTecnico"), hash);
    }
    // Only a hash unlocks: a value typed into the file in the clear never does.
    const bool ok = SenhaUsuario::ehHash(hash) && SenhaUsuario::confere(digitada.toUpper(), hash);
    // Exactly one of the two is reported for each checked try. A stored value that is not a hash
    // ends the test before confere is called and counts as a refusal too.
    if (ok)
        limiteSenhaTecnico().aceita();
    else
        limiteSenhaTecnico().recusa();
    LogEventos::registra(ok ? QStringLiteral("Campos da NF-e/NFS-e liberados com a senha do técnico")
                            : QStringLiteral("Senha do técnico recusada na configuração"),
                         QString(), QString(), zv::Currency(), EstadoLogin().codigoUsuario(), QStringLiteral("13"), QString());
    return ok;
}

// The form owns the memo. It comes hidden and with a size but no position, so placing and showing
// it is left to the caller.
QPlainTextEdit* retornarHistoricoDeAlteracoes(QWidget* formulario)
{
    auto* memo = new QPlainTextEdit(formulario);
    memo->setObjectName(QStringLiteral("MemoHistorico"));
    memo->setReadOnly(true);
    memo->resize(561, 429);
    memo->hide();
    memo->setPlainText(QString(22, QLatin1Char(' ')) + QStringLiteral("HISTÓRICO DE ATUALIZAÇÕES:\n") +
                       QStringLiteral("12/12/2026 - Configurações: senhas guardadas cifradas; troca do regime tributário "
                                      "gravada junto com as configurações.\n \n"));
    return memo;
}

} // namespace zv::admin
