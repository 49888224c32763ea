// The product file import's reading on 10 MB files of different shapes: for each file, its size
// beside the peak memory and the time taken to read it and split every line into its fields, as
// the import visits them. Each file is read in a process of its own, so each peak is that file's
// alone.
//
//   zv_bench_importacao_produtos
#include "pricing/importacao/ImportaProdutos.h"

#include "PicoMemoria.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

using namespace zv::precos::importacao;

namespace {

constexpr qint64 Tamanho = 10LL * 1024 * 1024;

struct Caso {
    const char* nome;
    QByteArray linha;
};

void mede(const Caso& c, const QString& caminho, qint64 tamanho)
{
    zv::bench::medeLeitura(c.nome, 28, tamanho, [&] {
        const ArquivoProdutos arquivo = ArquivoProdutos::abre(caminho);
        qsizetype caracteres = 0;
        arquivo.percorre([&](int, const QStringList& campos) {
            for (const QString& campo : campos)
                caracteres += campo.size();
        });
        return QStringLiteral("%1 linhas, %2 caracteres nos campos").arg(arquivo.linhas()).arg(caracteres);
    });
}

QByteArray linhaCompleta()
{
    QByteArray l = "123|PRODUTO DE TESTE COM NOME LONGO|12,34|1|10|UN|7891000000010|5,67|01/12/2026";
    for (int i = 10; i <= 52; ++i)
        l += "|" + QByteArray::number(i);
    return l + "\r\n";
}

} // namespace

int main()
{
    QTemporaryDir pasta;
    const Caso casos[] = {
        {"linhas vazias", "\n"},
        {"linhas de brancos", " \r\n"},
        {"linhas de um separador", "|\n"},
        {"linhas de 52 campos", linhaCompleta()},
        {"uma linha sem fim", QByteArray(1024, 'x')},
    };
    std::printf("Importação de produtos: limite de %lld MB\n", static_cast<long long>(TamanhoMaximoArquivo / (1024 * 1024)));
    const QString caminho = pasta.filePath(QStringLiteral("Produtos.txt"));
    for (const Caso& c : casos) {
        qint64 tamanho = 0;
        {
            QFile f(caminho);
            if (!f.open(QIODevice::WriteOnly))
                return 1;
            tamanho = f.write(c.linha.repeated(Tamanho / c.linha.size()));
        }
        // Each file read in a child of its own: the peak of one does not hide the next, and the
        // making of the file is not counted.
        zv::bench::emProcessoProprio([&] { mede(c, caminho, tamanho); });
    }
    return 0;
}
