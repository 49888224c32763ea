/*
 * Exercises the backup screen and the copy functions behind it on real databases and files. The
 * fixture replaces the screen's three swappable functions (server check, copy verifier, folder
 * opener) and puts them back afterwards, so a test can force a verification result or see which
 * folder would be opened. Tests of the screen open it, click BtnConfirmar and then compare three
 * results: the option-24 rows of LogEventos, the recorded messages and the files on disk. Others
 * call geraCopia, verificaCopia or substituiArquivo directly, without a click.
 */
#include "TesteManutencao.h"
#include "VigiaPermissoes.h"
#include "frame/data/FuncoesArquivo.h"
#include "admin/manutencao/Backup.h"
#include "admin/manutencao/CopiaBanco.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <optional>
#include <sys/stat.h>

using namespace zv::teste;
namespace mt = zv::admin::manutencao;

namespace {
// Only the start of the message: the screen adds a blank line, "Motivo: " and the reason, so the
// test compares this as a prefix. ErroVerificacao is compared whole, which means the verifier's
// reason must not appear in it.
const QString ErroGeracao = QStringLiteral(
    "Erro ao gerar arquivo de backup, tente novamente ou entre em contato com a Quillon Informática.");
const QString ErroVerificacao = QStringLiteral(
    "O arquivo de backup não foi gerado ou está corrompido, tente novamente ou entre em contato com a Quillon Informática.");
// Asked only where ehServidor() is true; another workstation gets a plain success message and no
// folder is opened.
const QString PerguntaAbrirPasta = QStringLiteral("Sucesso!\nDeseja abrir a pasta do backup?");
} // namespace

class BackupTela : public TesteManutencao {
protected:
    void SetUp() override
    {
        TesteManutencao::SetUp();
        // The accessors return references to functions that outlive a single test. They are saved
        // before being replaced, because the replacements capture the fixture or a test's local
        // variables and must not be called once those are gone.
        m_servidor = TFrmBackup::ehServidor();
        m_verificador = TFrmBackup::verificador();
        m_abre = TFrmBackup::abrePasta();
        // Reads the field at each call, so a test only has to set servidor before opening the
        // screen.
        TFrmBackup::ehServidor() = [this] { return servidor; };
        // Keeps the address and reports success, so no file manager starts during the tests.
        TFrmBackup::abrePasta() = [this](const QUrl& u) {
            pastaAberta = u;
            return true;
        };
        parametros = zv::db::ParametrosConexao::deTexto(stringConexao());
        nome = mt::nomeBancoDe(parametros);
        // The backup folder is a sibling of the test's folder: with pasta() at /tmp/x/app this
        // gives /tmp/x/app/../Backup, and cleanPath turns it into /tmp/x/Backup. The cleaning
        // matters because paths are later compared as text.
        pastaBackup = QDir(pasta()).absoluteFilePath(QStringLiteral("../Backup"));
        pastaBackup = QDir::cleanPath(pastaBackup);
        // The copy has the database's name with no extension. The other names are built by
        // appending to it: "_seg" for the weekday copy and ".novo" for the one still being
        // written.
        arquivo = pastaBackup + QLatin1Char('/') + nome;
        // A row the first test looks for inside the SQLite copy, to show that data was copied and
        // not just the tables.
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa) VALUES (41, 'Marcador do backup')"));
    }
    void TearDown() override
    {
        // Restored before the base class tears down, while this fixture is still whole.
        TFrmBackup::ehServidor() = m_servidor;
        TFrmBackup::verificador() = m_verificador;
        TFrmBackup::abrePasta() = m_abre;
        TesteManutencao::TearDown();
    }

    // The log row is the screen's record of a finished backup, so this count tells whether a click
    // was accepted as one.
    int backups() { return conta(QStringLiteral("LogEventos"), QStringLiteral("cdOpcao = '24'")); }
    // Grants tag 56 and opens the screen from its menu. It may return null after a failed opening,
    // so callers check the pointer before using it.
    TFrmBackup* abreTela()
    {
        TFrmBackup* f = abre<TFrmBackup>(QStringLiteral("MiBackup"), 56);
        if (f)
            f->mostra();
        processa();
        return f;
    }

    bool servidor = true;
    QUrl pastaAberta;
    zv::db::ParametrosConexao parametros;
    QString nome, pastaBackup, arquivo;

private:
    std::function<bool()> m_servidor;
    std::function<mt::VerificacaoCopia(const zv::db::ParametrosConexao&, const QString&)> m_verificador;
    std::function<bool(const QUrl&)> m_abre;
};

TEST_F(BackupTela, GravaACopiaDoDiaEORegistroSoDepoisDaVerificacao)
{
    ASSERT_FALSE(nome.isEmpty());
    // The real check, watched: at its moment no option-24 row may exist yet.
    int linhasNaVerificacao = -1;
    TFrmBackup::verificador() = [&](const zv::db::ParametrosConexao& p, const QString& a) {
        linhasNaVerificacao = backups();
        return mt::verificaCopia(p, a);
    };
    TFrmBackup* f = abreTela();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Backup"));
    EXPECT_EQ(f->Edit4->text(), nome);
    EXPECT_EQ(QDir::cleanPath(QDir::fromNativeSeparators(f->Edit2->text())), arquivo);
    EXPECT_TRUE(QFileInfo(pastaBackup).isDir()) << "the folder is made when the screen opens";
    EXPECT_TRUE(f->EdtPara->isEnabled());
    EXPECT_FALSE(f->lblSelecao->isVisible());
    // Prefers the MDI window and falls back to the form itself when there is none; the cast gives
    // both arms of the conditional one type.
    foto(f->janelaMdi() ? static_cast<QWidget*>(f->janelaMdi()) : f, QStringLiteral("backup.png"));

    clica(f->BtnConfirmar);
    processa();
    // The counter started at -1, so 0 proves two things: the verifier did run, and the log row had
    // not been written by then.
    EXPECT_EQ(linhasNaVerificacao, 0);
    EXPECT_EQ(backups(), 1);
    EXPECT_EQ(um(QStringLiteral("SELECT dsEvento FROM LogEventos WHERE cdOpcao = '24'")).toString(), QStringLiteral("Backup do sistema"));
    EXPECT_EQ(um(QStringLiteral("SELECT cdUsuario FROM LogEventos WHERE cdOpcao = '24'")).toInt(), 7);
    EXPECT_EQ(mensagens().textos(), QStringList{PerguntaAbrirPasta});
    EXPECT_EQ(QDir::cleanPath(pastaAberta.toLocalFile()), pastaBackup);

    // Monday on the server's clock: the weekday copy beside the backup, the same bytes.
    const QString doDia = arquivo + QStringLiteral("_seg");
    ASSERT_TRUE(QFileInfo::exists(arquivo));
    ASSERT_TRUE(QFileInfo::exists(doDia));
    QFile a(arquivo), b(doDia);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), b.readAll());
    EXPECT_TRUE(mt::verificaCopia(parametros, doDia).ok());
    // The copy is written under this provisional name and then renamed, so nothing may remain
    // there after a success.
    EXPECT_FALSE(QFileInfo::exists(arquivo + QStringLiteral(".novo")));

    // The copy holds the data.
    if (!emPostgres()) {
        // An SQLite copy is itself a database, so giving its path as the database name is enough
        // to query it. The value becomes a string inside the callback, while the separate
        // connection is still open.
        zv::db::ParametrosConexao copia;
        copia.banco = arquivo;
        const QString marcador = zv::db::comConexaoAvulsa(QStringLiteral("LeCopia"), copia, [](const QSqlDatabase& c) {
            return zv::db::escalar(c, QStringLiteral("SELECT nmPessoa FROM Pessoa WHERE cdPessoa = 41")).toString();
        });
        EXPECT_EQ(marcador, QStringLiteral("Marcador do backup"));
    } else {
        // A custom-format dump cannot be opened as a database, so pg_restore lists its contents
        // instead. The list names tables, not rows, so this branch does not look for the marker.
        QProcess lista;
        lista.start(mt::ferramentaPostgres(QStringLiteral("pg_restore")), {QStringLiteral("--list"), arquivo});
        ASSERT_TRUE(lista.waitForFinished());
        const QByteArray toc = lista.readAllStandardOutput().toLower();
        EXPECT_TRUE(toc.contains("table data") && toc.contains("pessoa")) << toc.left(400).toStdString();
    }

    // A second run replaces the weekday copy.
    mensagens().limpa();
    clica(f->BtnConfirmar);
    processa();
    EXPECT_EQ(backups(), 2);
    EXPECT_EQ(mensagens().textos(), QStringList{PerguntaAbrirPasta});
}

TEST_F(BackupTela, QualquerFalhaDaVerificacaoImpedeORegistroEAsCopias)
{
    // The successful case must stay last. The four failures add no log row and expect a count of
    // 0; code 0 then adds the first and expects 1. A failure placed after it would still find that
    // 1.
    struct Caso {
        int codigo;
        bool feito;
    } casos[] = {{1, false}, {2, false}, {-1, false}, {255, false}, {0, true}};
    TFrmBackup* f = abreTela();
    ASSERT_NE(f, nullptr);
    for (const Caso& c : casos) {
        // The reason is filled in for code 0 too, so the cases show that the code alone decides
        // the outcome.
        TFrmBackup::verificador() = [&](const zv::db::ParametrosConexao&, const QString&) {
            mt::VerificacaoCopia v;
            v.codigo = c.codigo;
            v.motivo = QStringLiteral("motivo de teste");
            return v;
        };
        mensagens().limpa();
        // Without this, a weekday copy from an earlier click could be taken for one made by this
        // click.
        QFile::remove(arquivo + QStringLiteral("_seg"));
        clica(f->BtnConfirmar);
        processa();
        EXPECT_EQ(backups(), c.feito ? 1 : 0) << c.codigo;
        EXPECT_EQ(QFileInfo::exists(arquivo + QStringLiteral("_seg")), c.feito) << c.codigo;
        EXPECT_EQ(mensagens().textos(), QStringList{c.feito ? PerguntaAbrirPasta : ErroVerificacao}) << c.codigo;
    }
}

TEST_F(BackupTela, CopiaCortadaOuEstragadaNaoPassaNaVerificacao)
{
    const QString original = pastaBackup + QStringLiteral("/verifica");
    mt::geraCopia(parametros, original);
    // The undamaged copy has to pass first; otherwise the rejections below could come from a
    // verifier that refuses everything.
    const mt::VerificacaoCopia boa = mt::verificaCopia(parametros, original);
    EXPECT_TRUE(boa.ok()) << boa.motivo.toStdString();
    QFile f(original);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    f.close();

    // The damage differs in kind. Cutting in half changes the length (8192 bytes become 4096),
    // while the spoiled header replaces the first 64 bytes and keeps the length, so a size check
    // alone would not catch it.
    struct Caso {
        const char* nome;
        std::function<QByteArray()> conteudo; // nullptr: no file
    } casos[] = {
        {"sem arquivo", nullptr},
        {"arquivo vazio", [] { return QByteArray(); }},
        {"cortado ao meio", [&] { return bytes.left(bytes.size() / 2); }},
        {"cabeçalho estragado", [&] { return QByteArray(64, 'x') + bytes.mid(64); }},
        {"texto qualquer", [] { return QByteArray("isto não é uma cópia do banco\n"); }},
    };
    for (const Caso& c : casos) {
        const QString alvo = pastaBackup + QStringLiteral("/estragada");
        QFile::remove(alvo);
        // An empty std::function tests false, so no file is created. The "arquivo vazio" case does
        // enter here and leaves a file of zero bytes, which is a different failure.
        if (c.conteudo) {
            QFile e(alvo);
            ASSERT_TRUE(e.open(QIODevice::WriteOnly));
            // The file object is destroyed at the end of this block, which flushes and closes it
            // before the verifier reads the path.
            e.write(c.conteudo());
        }
        const mt::VerificacaoCopia v = mt::verificaCopia(parametros, alvo);
        EXPECT_FALSE(v.ok()) << c.nome;
        EXPECT_NE(v.codigo, 0) << c.nome;
        EXPECT_FALSE(v.motivo.isEmpty()) << c.nome;
    }
}

TEST_F(BackupTela, EstacaoQueNaoEOServidorSoGravaEVerifica)
{
    // Set before the screen opens, since the disabled fields and the notice are checked right
    // after opening.
    servidor = false;
    TFrmBackup* f = abreTela();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->EdtPara->isEnabled());
    EXPECT_FALSE(f->BitBtn2->isEnabled());
    EXPECT_TRUE(f->lblSelecao->isVisible());
    EXPECT_EQ(f->lblSelecao->text(), QStringLiteral("Seleção de pasta disponível apenas no Servidor."));
    foto(f->janelaMdi() ? static_cast<QWidget*>(f->janelaMdi()) : f, QStringLiteral("backup-estacao.png"));
    clica(f->BtnConfirmar);
    processa();
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Backup realizado com sucesso!")});
    EXPECT_EQ(backups(), 1);
    EXPECT_TRUE(mt::verificaCopia(parametros, arquivo).ok());
    // A workstation still writes, verifies and logs the backup; what it skips is the weekday copy
    // and the offer to open the folder.
    EXPECT_FALSE(QFileInfo::exists(arquivo + QStringLiteral("_seg")));
    EXPECT_TRUE(pastaAberta.isEmpty());
}

TEST_F(BackupTela, SegundaCopiaNaPastaEscolhidaEFalhasDeCopiaAvisadas)
{
    QTemporaryDir outra;
    const QString naoExiste = outra.filePath(QStringLiteral("nao/existe"));
    struct Caso {
        const char* nome;
        std::optional<QString> para; // none: the folder the screen proposed
        QStringList copias;  // expected weekday copies
        QStringList faltam;  // copies that could not be written
    } casos[] = {
        {"pasta inicial: uma cópia só", std::nullopt, {arquivo + QStringLiteral("_seg")}, {}},
        {"outra pasta", outra.path(), {arquivo + QStringLiteral("_seg"), outra.filePath(nome + QStringLiteral("_seg"))}, {}},
        {"pasta apagada", QStringLiteral(""), {arquivo + QStringLiteral("_seg")}, {}},
        {"pasta que não existe", naoExiste, {arquivo + QStringLiteral("_seg")}, {naoExiste + QLatin1Char('/') + nome + QStringLiteral("_seg")}},
    };
    TFrmBackup* f = abreTela();
    ASSERT_NE(f, nullptr);
    const QString inicial = f->EdtPara->text();
    int feitos = 0;
    for (const Caso& c : casos) {
        // Both possible weekday copies are removed before each click, so their presence afterwards
        // belongs to the current case.
        QFile::remove(arquivo + QStringLiteral("_seg"));
        QFile::remove(outra.filePath(nome + QStringLiteral("_seg")));
        // An absent value means the folder the screen proposed, while an empty string really
        // clears the field. Both expect a single weekday copy, beside the backup.
        f->EdtPara->setText(c.para.value_or(inicial));
        mensagens().limpa();
        clica(f->BtnConfirmar);
        processa();
        // Every case counts as a backup, including the one whose second copy cannot be written, so
        // the count goes 1, 2, 3, 4.
        EXPECT_EQ(backups(), ++feitos) << c.nome;
        for (const QString& copia : c.copias)
            EXPECT_TRUE(QFileInfo::exists(copia)) << c.nome << ": " << copia.toStdString();
        // Only the "outra pasta" case lists two copies, so a size of 2 stands for "the chosen
        // folder must have one". In the other cases the file must be absent there.
        EXPECT_EQ(QFileInfo::exists(outra.filePath(nome + QStringLiteral("_seg"))), c.copias.size() == 2) << c.nome;
        if (c.faltam.isEmpty()) {
            EXPECT_EQ(mensagens().textos(), QStringList{PerguntaAbrirPasta}) << c.nome;
        } else {
            // The order is part of the check: the warning about the missing copy comes first, then
            // the usual question, because the backup itself succeeded.
            EXPECT_EQ(mensagens().textos(),
                      (QStringList{QStringLiteral("O backup foi gerado, mas não foi possível gravar a cópia em:\n")
                                       + QDir::toNativeSeparators(c.faltam.join(QLatin1Char('\n'))),
                                   PerguntaAbrirPasta}))
                << c.nome;
        }
    }
}

TEST_F(BackupTela, ErroAoGerarMostraOMotivoESemRegistro)
{
    TFrmBackup* f = abreTela();
    ASSERT_NE(f, nullptr);
    // A folder where the new copy would be written: the engine cannot write the file.
    ASSERT_TRUE(QDir().mkpath(arquivo + QStringLiteral(".novo")));
    clica(f->BtnConfirmar);
    processa();
    ASSERT_EQ(mensagens().textos().size(), 1);
    // The reason is the database engine's own text, so only the fixed beginning is compared; the
    // next check makes sure some text follows it.
    EXPECT_TRUE(mensagens().ultimo().startsWith(ErroGeracao + QStringLiteral("\n\nMotivo: "))) << mensagens().ultimo().toStdString();
    EXPECT_GT(mensagens().ultimo().size(), (ErroGeracao + QStringLiteral("\n\nMotivo: ")).size());
    EXPECT_EQ(backups(), 0);
    EXPECT_FALSE(QFileInfo::exists(arquivo));
}

// A backup holds the whole database: the copy (SQLite's VACUUM INTO, pg_dump), its weekday copies
// and the folder the screen makes are the program account's only from their first byte, also under
// an open umask; copies an older version left readable by everyone are narrowed when the backup
// is taken again. The folder the user chose is left as it is.
TEST_F(BackupTela, CopiasEPastaDoBackupSoParaODono)
{
    // The mask drops the file type and keeps the permission bits, so a regular file's 0100600
    // becomes 0600. A missing file gives -1, which matches no expected mode.
    const auto modo = [](const QString& c) {
        struct stat info {};
        return ::stat(QFile::encodeName(c).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
    };
    // If the folder already existed, its mode would say nothing about how the screen creates it.
    ASSERT_FALSE(QFileInfo::exists(pastaBackup));
    QTemporaryDir outra;
    const int modoOutra = modo(outra.path());
    // Lives until the end of the test, so it covers the folder's creation and both backups. With
    // no help from the umask, the 0700 and 0600 modes must come from the program itself.
    UmaskAberta umask;
    TFrmBackup* f = abreTela();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(modo(pastaBackup), 0700);
    f->EdtPara->setText(outra.path());
    const QStringList copias{arquivo, arquivo + QStringLiteral("_seg"), outra.filePath(nome + QStringLiteral("_seg"))};
    // The first pass has to come first: it creates the three files whose modes the second pass
    // then opens to 0644.
    for (const bool antigas : {false, true}) {
        SCOPED_TRACE(antigas ? "cópias antigas abertas a todos" : "primeiro backup");
        if (antigas) {
            for (const QString& c : copias) {
                ASSERT_EQ(::chmod(QFile::encodeName(c).constData(), 0644), 0);
            }
        }
        // Started after the chmod and before the click, so they cover the whole backup, including
        // modes that last only a moment.
        VigiaPermissoes vigia(pastaBackup), vigiaOutra(outra.path());
        mensagens().limpa();
        clica(f->BtnConfirmar);
        processa();
        EXPECT_EQ(mensagens().textos(), QStringList{PerguntaAbrirPasta});
        // At most the old copies themselves, before the new ones took their place.
        const QStringList antes = antigas ? QStringList{QFileInfo(copias[0]).fileName() + QStringLiteral(" (644)"),
                                                         QFileInfo(copias[1]).fileName() + QStringLiteral(" (644)")}
                                          : QStringList();
        // Entries read like "loja (644)". On the first pass the allowed list is empty, so any
        // entry fails. On the second only the old backup and its weekday copy may appear, so
        // "loja.novo (644)" would still fail.
        for (const QString& v : vigia.para())
            EXPECT_TRUE(antes.contains(v)) << v.toStdString();
        for (const QString& v : vigiaOutra.para())
            EXPECT_TRUE(antigas && v == QFileInfo(copias[2]).fileName() + QStringLiteral(" (644)")) << v.toStdString();
        for (const QString& c : copias)
            EXPECT_EQ(modo(c), 0600) << c.toStdString();
    }
    EXPECT_EQ(backups(), 2);
    EXPECT_EQ(modo(outra.path()), modoOutra);
}

// pg_dump runs with an argument vector and gets the connection through its environment: the
// password never reaches the command line, and a file name is one argument whatever it holds.
TEST_F(BackupTela, FerramentaDoPostgresRecebeASenhaSoNoAmbiente)
{
    QTemporaryDir ferramentas;
    const QString registro = ferramentas.filePath(QStringLiteral("registro.txt"));
    auto script = [&](const QString& nomeFerramenta, const QString& corpo) {
        QFile s(ferramentas.filePath(nomeFerramenta));
        ASSERT_TRUE(s.open(QIODevice::WriteOnly));
        s.write(corpo.toUtf8());
        s.close();
        s.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    };
    // Logs each argument on its own line, then the connection variables, and creates the file
    // named after --file=, so geraCopia has a new copy to rename.
    script(QStringLiteral("pg_dump"), QStringLiteral("#!/bin/sh\n"
                                                     "for a in \"$@\"; do echo \"arg:$a\" >> '%1'; done\n"
                                                     "echo \"env:$PGHOST|$PGPORT|$PGDATABASE|$PGUSER|$PGPASSWORD\" >> '%1'\n"
                                                     "for a in \"$@\"; do case \"$a\" in --file=*) echo PGDMP > \"${a#--file=}\";; esac; done\n"
                                                     "exit 0\n")
                                          .arg(registro));
    // Makes the program take pg_dump from this folder, so the script runs instead of an installed
    // tool.
    GravaIniQuillon(QStringLiteral("Backup"), QStringLiteral("PastaPostgreSQL"), ferramentas.path());

    zv::db::ParametrosConexao p;
    p.motor = zv::db::Motor::PostgreSQL;
    p.host = QStringLiteral("servidor");
    p.porta = 5433;
    p.banco = QStringLiteral("loja");
    p.usuario = QStringLiteral("gerente");
    // The space and quotes would be split or altered if the password went through a shell; it must
    // arrive unchanged in PGPASSWORD.
    p.senha = QStringLiteral("s3gr3d0 'x'");
    // A shell would run the touch inside this name. Passed as one argument, it remains part of the
    // file name.
    const QString destino = ferramentas.filePath(QStringLiteral("Backup $(touch invadido) 'loja'"));
    mt::geraCopia(p, destino);

    QFile r(registro);
    ASSERT_TRUE(r.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromUtf8(r.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Comparing the whole list fixes the number and order of the arguments, and shows that the
    // tool writes to the ".novo" name, not to the final one.
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("arg:--format=custom"), QStringLiteral("arg:--no-password"),
                                   QStringLiteral("arg:--file=") + destino + QStringLiteral(".novo"),
                                   QStringLiteral("env:servidor|5433|loja|gerente|s3gr3d0 'x'")}));
    for (const QString& l : linhas)
        if (l.startsWith(QStringLiteral("arg:"))) {
            EXPECT_FALSE(l.contains(QStringLiteral("s3gr3d0"))) << l.toStdString();
        }
    EXPECT_TRUE(QFileInfo::exists(destino));
    EXPECT_FALSE(QFileInfo::exists(ferramentas.filePath(QStringLiteral("invadido"))));

    // A failing dump: its message comes back, and no file is left under either name.
    script(QStringLiteral("pg_dump"), QStringLiteral("#!/bin/sh\necho 'pg_dump: error: connection refused' >&2\nexit 3\n"));
    // Removes the successful copy, so the absence checked at the end is the result of the failed
    // run.
    QFile::remove(destino);
    try {
        mt::geraCopia(p, destino);
        ADD_FAILURE() << "a failing pg_dump must throw";
    } catch (const zv::Erro& e) {
        // The script's echo ends with a line break and the expected text has none, so the tool's
        // error output must come back trimmed.
        EXPECT_EQ(e.mensagem(), QStringLiteral("pg_dump: error: connection refused"));
    }
    EXPECT_FALSE(QFileInfo::exists(destino));
    EXPECT_FALSE(QFileInfo::exists(destino + QStringLiteral(".novo")));
}

// The new copy takes the old one's name in one step: a new copy that cannot take it leaves the
// old backup as it was (it used to be removed first), and a whole one replaces it at once.
TEST(CopiaBanco, SubstituicaoNuncaDeixaONomeSemCopia)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString arquivo = pasta.filePath(QStringLiteral("loja"));
    const QString provisorio = arquivo + QStringLiteral(".novo");
    const auto grava = [](const QString& nome, const QByteArray& conteudo) {
        QFile f(nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    };
    // A missing file reads as "(nenhum)", so it cannot be confused with an empty one.
    const auto le = [](const QString& nome) {
        QFile f(nome);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(nenhum)");
    };
    grava(arquivo, "copia antiga");

    // The provisional file has not been written yet, so the replacement has nothing to move and
    // must throw before touching the old copy.
    EXPECT_THROW(mt::substituiArquivo(provisorio, arquivo), zv::Erro) << "no new copy to put in place";
    EXPECT_EQ(le(arquivo), QByteArray("copia antiga"));

    QFile aberta(arquivo);
    // Opened before the replacement and read after it. A rename leaves this handle on the old
    // file, so it still reads "copia antiga"; writing over the file in place would change what it
    // reads.
    ASSERT_TRUE(aberta.open(QIODevice::ReadOnly));
    grava(provisorio, "copia nova");
    mt::substituiArquivo(provisorio, arquivo);
    EXPECT_EQ(le(arquivo), QByteArray("copia nova"));
    EXPECT_FALSE(QFileInfo::exists(provisorio));
    EXPECT_EQ(aberta.readAll(), QByteArray("copia antiga")) << "one rename: the old file was never rewritten";
}
