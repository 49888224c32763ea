// The program's compiled definition: read a table at a time, and recognised by its fingerprint.
#include "platform/db/Esquema.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace zv::db;

// The fingerprint summed by the build over the files (this program carries it, as the program does)
// is the one summing the files' bytes at run time gives, so databases already recorded under it
// keep being recognised: with the registered upgrade steps, without any, and with another.
TEST(EsquemaEmbutido, ImpressaoDaCompilacaoEhADasLeiturasDosArquivos)
{
    // The build's sum names the files compiled in, and is the sum of their bytes.
    QFile soma(QStringLiteral(":/esquema-impressao/arquivos.txt"));
    ASSERT_TRUE(soma.open(QIODevice::ReadOnly));
    QList<QByteArray> linhas = soma.readAll().trimmed().split('\n');
    const QByteArray estado = linhas.takeLast();
    QStringList nomes;
    for (const QString& arquivo : arquivosEmbutidos())
        nomes << QFileInfo(arquivo).fileName();
    EXPECT_EQ(QString::fromUtf8(linhas.join('\n')).split(QLatin1Char('\n')), nomes);
    EXPECT_EQ(estado, estadoImpressaoArquivos(arquivosEmbutidos()));
    const auto lida = [](const std::vector<PassoAtualizacao>& passos) {
        QCryptographicHash h(QCryptographicHash::Sha256);
        for (const QString& arquivo : arquivosEmbutidos()) {
            QFile f(arquivo);
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            h.addData(QFileInfo(arquivo).fileName().toUtf8() + '\x1f' + f.readAll() + '\x1f');
        }
        for (const PassoAtualizacao& p : passos)
            h.addData(QByteArray("P ") + p.id.toUtf8() + '\x1f');
        return QStringLiteral("arquivos ") + QString::fromLatin1(h.result().toHex());
    };
    const std::vector<PassoAtualizacao> outro = {{QStringLiteral("2026-12-16.01 um passo qualquer"), {}}};
    for (const std::vector<PassoAtualizacao>& passos : {passosRegistrados(), std::vector<PassoAtualizacao>{}, outro})
        EXPECT_EQ(impressaoEmbutida(passos), lida(passos));
    EXPECT_NE(impressaoEmbutida({}), impressaoEmbutida(outro));
}

// Every table the program declares, read alone from the program's schema files, is the table of
// the whole reading, and its select list is its columns in declaration order.
TEST(EsquemaEmbutido, CadaTabelaLidaSozinhaEhADaLeituraInteira)
{
    const QStringList arquivos = arquivosEmbutidos();
    const Esquema& inteira = Esquema::embutido();
    ASSERT_GT(inteira.tabelas.size(), 100u);
    for (const Tabela& t : inteira.tabelas) {
        SCOPED_TRACE(t.nome.toStdString());
        const std::optional<Tabela> sozinha = Esquema::leTabela(arquivos, t.nome);
        ASSERT_TRUE(sozinha);
        EXPECT_TRUE(*sozinha == t);
        QStringList colunas;
        for (const Coluna& c : t.colunas)
            colunas << QStringLiteral("X.") + c.nome;
        EXPECT_EQ(colunasDe(t.nome, QStringLiteral("X")), colunas.join(QStringLiteral(", ")));
    }
}

// The select lists the build wrote for this program (what colunasDe answers, with no schema file
// parsed: the settings row read for the login window among them) are the ones the run-time reading
// of the same files gives, for the very files compiled in.
TEST(EsquemaEmbutido, ColunasDaCompilacaoSaoAsDaLeituraDosArquivos)
{
    QFile f(QStringLiteral(":/esquema-impressao/colunas.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QList<QByteArray> linhas = f.readAll().split('\n');
    QStringList nomes;
    for (const QString& arquivo : arquivosEmbutidos())
        nomes << QFileInfo(arquivo).fileName();
    ASSERT_GT(linhas.size(), nomes.size());
    QStringList cabecalho;
    for (qsizetype i = 0; i < nomes.size(); ++i)
        cabecalho << QString::fromUtf8(linhas[i]);
    EXPECT_EQ(cabecalho, nomes);
    const QByteArray listas = linhas.mid(nomes.size()).join('\n');
    EXPECT_EQ(listas, listasDeColunas(arquivosEmbutidos()));
    const std::optional<Tabela> configuracao = Esquema::leTabela(arquivosEmbutidos(), QStringLiteral("Configuracao"));
    ASSERT_TRUE(configuracao);
    QStringList colunas;
    for (const Coluna& c : configuracao->colunas)
        colunas << c.nome;
    EXPECT_TRUE(linhas.contains("Configuracao\t" + colunas.join(QStringLiteral(", ")).toUtf8()));
    EXPECT_EQ(colunasDe(QStringLiteral("Configuracao")), colunas.join(QStringLiteral(", ")));
}
