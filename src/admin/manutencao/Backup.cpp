/*
 * Builds the backup screen and produces, checks and logs a copy of the connected database.
 * FormCreate must run first: it puts the database name in Edit4, the backup's full path in Edit2
 * and the folder in EdtPara, and ExecutaBackup reads them from there. Confirming shows the waiting
 * form around ExecutaBackup, which stops at the first failure of generation, check or event log.
 * On the server it then adds weekday copies and offers to open the folder; on another machine the
 * folder cannot be chosen. The server test, the check and the folder opening go through
 * replaceable functions.
 */
#include "admin/manutencao/Backup.h"
#include "admin/manutencao/ElementosTela.h"

#include "platform/core/ArquivoPrivado.h"
#include "platform/core/Pastas.h"
#include "frame/data/DModulo.h"
#include "frame/data/FuncoesArquivo.h"
#include "platform/db/Relogio.h"
#include "frame/store/NEGLoja.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "frame/util/FuncoesNumero.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace zv::admin::manutencao;

namespace {

const QString ErroGeracao = QStringLiteral(
    "Erro ao gerar arquivo de backup, tente novamente ou entre em contato com a Quillon Informática.");
const QString ErroVerificacao = QStringLiteral(
    "O arquivo de backup não foi gerado ou está corrompido, tente novamente ou entre em contato com a Quillon Informática.");

// Deletes an earlier file of the name and copies the backup there; false when the copy failed.
bool copia(const QString& origem, const QString& destino)
{
    // The earlier file has to go first because QFile::copy refuses to overwrite an existing one.
    if (QFileInfo::exists(destino) && !QFile::remove(destino))
        return false;
    return QFile::copy(origem, destino);
}

} // namespace

// Answers a reference to a static, so assigning to it replaces the test for every screen of the
// program from then on. Hence the double call ehServidor()(): the first pair of parentheses gets
// the function, the second runs it.
std::function<bool()>& TFrmBackup::ehServidor()
{
    static std::function<bool()> f = [] { return EhServidor(); };
    return f;
}

std::function<VerificacaoCopia(const zv::db::ParametrosConexao&, const QString&)>& TFrmBackup::verificador()
{
    static std::function<VerificacaoCopia(const zv::db::ParametrosConexao&, const QString&)> f = &verificaCopia;
    return f;
}

std::function<bool(const QUrl&)>& TFrmBackup::abrePasta()
{
    static std::function<bool(const QUrl&)> f = [](const QUrl& u) { return QDesktopServices::openUrl(u); };
    return f;
}

TFrmBackup::TFrmBackup(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FrmBackup"));
    setWindowTitle(QStringLiteral("Backup"));

    auto* titulo = zv::admin::criaTitulo(QStringLiteral("Backup dos dados do sistema"), this);

    // Edit4 and Edit2 are never shown; they carry the database name and the backup's path from
    // FormCreate to ExecutaBackup.
    Edit4 = new QLineEdit(this);
    Edit4->setObjectName(QStringLiteral("Edit4"));
    Edit4->hide();
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->hide();

    auto* grupo = new QGroupBox(QStringLiteral("Selecione uma pasta de destino"), this);
    grupo->setObjectName(QStringLiteral("GroupBox1"));
    EdtPara = new QLineEdit(grupo);
    EdtPara->setObjectName(QStringLiteral("EdtPara"));
    EdtPara->setMinimumWidth(380);
    BitBtn2 = new QPushButton(QStringLiteral("Selecione"), grupo);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    lblSelecao = new QLabel(QStringLiteral("Seleção de pasta disponível apenas no Servidor."), grupo);
    lblSelecao->setObjectName(QStringLiteral("lblSelecao"));
    lblSelecao->hide();
    auto* lg = new QVBoxLayout(grupo);
    auto* linha = new QHBoxLayout;
    linha->addWidget(EdtPara, 1);
    linha->addWidget(BitBtn2);
    lg->addLayout(linha);
    lg->addWidget(lblSelecao);

    auto* atencao = new QLabel(QStringLiteral("Atenção:"), this);
    QFont fa = atencao->font();
    fa.setBold(true);
    atencao->setFont(fa);
    auto* nota1 = new QLabel(
        QStringLiteral("* A Quillon Informática não se responsabiliza pela integridade ou armazenamento do arquivo gerado"), this);
    auto* nota2 = new QLabel(QStringLiteral("* Armazenar o backup em uma mídia removível, e por segurança, que a mesma não "
                                            "permaneça plugada no computador após a execução e cópia do backup."),
                             this);
    for (QLabel* n : {nota1, nota2}) {
        n->setWordWrap(true);
        n->setMaximumWidth(520);
    }

    // Must come before the connections below, which use the BtnConfirmar and BtnSair handed to
    // this call.
    auto* botoes = zv::admin::criaBotoesConfirmarSair(this, BtnConfirmar, BtnSair);

    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(titulo);
    raiz->addWidget(grupo);
    raiz->addWidget(atencao);
    raiz->addWidget(nota1);
    raiz->addWidget(nota2);
    raiz->addLayout(botoes);

    connect(BitBtn2, &QPushButton::clicked, this, zv::guardado(this, [this] { BitBtn2Click(); }));
    connect(BtnConfirmar, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnConfirmarClick(); }));
    connect(BtnSair, &QPushButton::clicked, this, [this] { fecha(); });
}

// Read anew at each call. The text of the open connection wins; LeConexaoConfSQL serves when there
// is no DModulo or its text is empty. A blank text answers default parameters instead of being
// parsed.
zv::db::ParametrosConexao TFrmBackup::conexao() const
{
    // The database the program is connected to (the one ConfSQL.ini names at start-up).
    const QString texto = DModulo && !DModulo->stringConexao().isEmpty() ? DModulo->stringConexao() : LeConexaoConfSQL();
    if (texto.trimmed().isEmpty())
        return {};
    return zv::db::ParametrosConexao::deTexto(texto);
}

void TFrmBackup::FormCreate()
{
    const QString nome = nomeBancoDe(conexao());
    Edit4->setText(nome);
    const QString pasta = zv::pastas::arquivoAcima(QStringLiteral("Backup"));
    zv::privado::criaPasta(pasta);
    Edit2->setText(QDir(pasta).filePath(nome));
    EdtPara->setText(QDir::toNativeSeparators(pasta + QLatin1Char('/')));
    // Off the server the folder stays visible but locked, and the label says why; ExecutaBackup
    // does not use it there.
    if (!ehServidor()()) {
        EdtPara->setEnabled(false);
        BitBtn2->setEnabled(false);
        lblSelecao->show();
    }
}

void TFrmBackup::BitBtn2Click()
{
    const QString pasta = QFileDialog::getExistingDirectory(this, QStringLiteral("Selecione a pasta onde o backup será salvo."),
                                                            EdtPara->text());
    // A cancelled dialog answers an empty text, and the folder already in the field is kept.
    if (!pasta.isEmpty())
        EdtPara->setText(QDir::toNativeSeparators(pasta));
}

// The day comes from the server's clock, so a workstation with a wrong date does not replace
// another day's copy. A day name of "Segunda" gives "_Seg".
QString TFrmBackup::sufixoDiaSemana()
{
    return QStringLiteral("_") + DiaSemana(zv::db::Relogio::agoraServidor(db()).date()).left(3);
}

void TFrmBackup::BtnConfirmarClick()
{
    bool feito = false;
    TNEGLoja::criarFormAguarde();
    // The waiting form is taken down on both ways out: an exception closes it here and goes on to
    // the click's guard, and the normal path closes it before the closing messages appear.
    try {
        feito = ExecutaBackup();
    } catch (...) {
        TNEGLoja::destruirFormAguarde();
        throw;
    }
    TNEGLoja::destruirFormAguarde();
    // No message is needed here, because ExecutaBackup has already shown the reason wherever it
    // answers false.
    if (!feito)
        return;
    if (!ehServidor()()) {
        zv::mensagens().informa(QStringLiteral("Backup realizado com sucesso!"));
        return;
    }
    if (zv::mensagens().pergunta(QStringLiteral("Sucesso!\nDeseja abrir a pasta do backup?")))
        abrePasta()(QUrl::fromLocalFile(QDir::fromNativeSeparators(EdtPara->text())));
}

// True means the main file was generated, passed the check and was logged. A failed weekday copy
// only warns and does not change the answer.
bool TFrmBackup::ExecutaBackup()
{
    const QString arquivo = Edit2->text();
    const zv::db::ParametrosConexao p = conexao();
    try {
        geraCopia(p, arquivo);
    } catch (const std::exception& e) {
        zv::mensagens().erro(ErroGeracao + QStringLiteral("\n\nMotivo: ") + QString::fromUtf8(e.what()));
        return false;
    }

    // Only a copy that reads back whole counts as a backup: any failure of the check stops here,
    // before the event-log row that marks the backup as done.
    const VerificacaoCopia v = verificador()(p, arquivo);
    if (!v.ok()) {
        // The detailed reason goes to RegistraErro, while the user sees the general text.
        RegistraErro(QStringLiteral("TFrmBackup.ExecutaBackup"), v.motivo);
        zv::mensagens().erro(ErroVerificacao);
        return false;
    }
    // A failure to log ends as a failed backup although the file is already on disk, and no
    // weekday copies are made.
    try {
        GravaEvento(QStringLiteral("Backup do sistema"), QString(), QStringLiteral("24"));
    } catch (const std::exception& e) {
        zv::mensagens().erro(ErroGeracao + QStringLiteral("\n\nMotivo: ") + QString::fromUtf8(e.what()));
        return false;
    }
    if (!ehServidor()())
        return true;

    // Copies per weekday, replaced each week: beside the backup file and in the chosen folder.
    const QString sufixo = sufixoDiaSemana();
    // With the file "Backup/loja" and the suffix "_Seg" this is "Backup/loja_Seg", next to the
    // main file.
    QStringList destinos{arquivo + sufixo};
    const QString para = QDir::fromNativeSeparators(EdtPara->text().trimmed());
    if (!para.isEmpty()) {
        // cleanPath absorbs the doubled slash of a folder that already ends in one: "D:/copias/"
        // gives "D:/copias/loja_Seg".
        const QString segunda = QDir::cleanPath(para + QLatin1Char('/') + Edit4->text() + sufixo);
        // FormCreate proposes the backup's own folder, so both targets are often the same file.
        // Comparing absolute paths keeps it from being deleted and copied a second time.
        if (QFileInfo(segunda).absoluteFilePath() != QFileInfo(destinos.first()).absoluteFilePath())
            destinos << segunda;
    }
    QStringList falhas;
    // A failed target does not stop the others; the failures are gathered for a single warning.
    for (const QString& d : destinos)
        if (!copia(arquivo, d))
            falhas << QDir::toNativeSeparators(d);
    if (!falhas.isEmpty())
        zv::mensagens().avisa(QStringLiteral("O backup foi gerado, mas não foi possível gravar a cópia em:\n") + falhas.join(QLatin1Char('\n')));
    return true;
}

#include "moc_Backup.cpp"
