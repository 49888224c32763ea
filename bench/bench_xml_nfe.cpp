// The supplier NF-e reader on hostile files under the size limit: for each file, its size beside
// the peak memory and the time the reader takes to read or refuse it. Each file is read in a
// process of its own, so each peak is that file's alone.
//
//   zv_bench_xml_nfe
#include "receipt/xml/LeitorNFe.h"

#include "PicoMemoria.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

using namespace zv::recebimento::xml;

namespace {

struct Caso {
    const char* nome;
    QByteArray (*gera)();
};

// Empty elements up to just under the limit: the file of the complaint.
QByteArray vazios()
{
    const QByteArray corpo("<a/>");
    const qint64 n = (TamanhoMaximoXml - 200 * 1024) / corpo.size();
    return "<nfeProc>" + corpo.repeated(n) + "</nfeProc>";
}

// The largest tree the reader accepts: elements up to the bound, with short names and no text.
QByteArray noLimite() { return "<nfeProc>" + QByteArray("<a/>").repeated(NosMaximosXml - 1) + "</nfeProc>"; }

// Elements with one attribute each, up to just under the size limit.
QByteArray atributos()
{
    const QByteArray corpo("<a b=\"1\"/>");
    return "<nfeProc>" + corpo.repeated((TamanhoMaximoXml - 200 * 1024) / corpo.size()) + "</nfeProc>";
}

// One element with as many attributes as the size limit lets in.
QByteArray umElemento()
{
    QByteArray e = "<nfeProc";
    for (int i = 0; e.size() < TamanhoMaximoXml - 200 * 1024; ++i)
        e += " a" + QByteArray::number(i) + "=\"\"";
    return e + "/>";
}

// One element whose text fills the file: the text alone, kept once.
QByteArray texto() { return "<nfeProc><xObs>" + QByteArray(TamanhoMaximoXml - 200 * 1024, 'x') + "</xObs></nfeProc>"; }

qint64 grava(const Caso& c, const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly) ? f.write(c.gera()) : 0;
}

void mede(const Caso& c, const QString& caminho, qint64 tamanho)
{
    zv::bench::medeLeitura(c.nome, 36, tamanho, [&] {
        const NoXml raiz = leArquivo(caminho);
        return QStringLiteral("lido, %1 filhos").arg(raiz.filhos.size());
    });
}

} // namespace

int main()
{
    QTemporaryDir pasta;
    const Caso casos[] = {
        {"elementos vazios (19,8 MB)", vazios},
        {"arvore no limite de elementos", noLimite},
        {"elementos com um atributo (19,8 MB)", atributos},
        {"um elemento com atributos (19,8 MB)", umElemento},
        {"um texto de 19,8 MB", texto},
    };
    std::printf("Leitor de NF-e: limite de %lld MB, %lld elementos e atributos\n",
                static_cast<long long>(TamanhoMaximoXml / (1024 * 1024)), static_cast<long long>(NosMaximosXml));
    const QString caminho = pasta.filePath(QStringLiteral("caso.xml"));
    for (const Caso& c : casos) {
        const qint64 tamanho = grava(c, caminho);
        // Each file read in a child of its own: the peak of one does not hide the next, and the
        // making of the file is not counted.
        zv::bench::emProcessoProprio([&] { mede(c, caminho, tamanho); });
    }
    return 0;
}
