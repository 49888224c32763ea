#include "receipt/xml/LeitorNFe.h"

#include "platform/core/Erro.h"

#include <QFile>
#include <QXmlStreamReader>

namespace zv::recebimento::xml {

const NoXml* NoXml::filho(QStringView n) const
{
    for (const NoXml& f : filhos)
        if (f.nome == n)
            return &f;
    return nullptr;
}

QList<const NoXml*> NoXml::todos(QStringView n) const
{
    QList<const NoXml*> r;
    for (const NoXml& f : filhos)
        if (f.nome == n)
            r.append(&f);
    return r;
}

const NoXml* NoXml::caminho(QStringView c) const
{
    const NoXml* no = this;
    for (QStringView parte : c.split(u'/')) {
        if (parte.isEmpty())
            continue;
        no = no->filho(parte);
        if (!no)
            return nullptr;
    }
    return no;
}

QString NoXml::textoDe(QStringView c) const
{
    const NoXml* no = caminho(c);
    return no ? no->texto.trimmed() : QString();
}

QString NoXml::atributo(QStringView n) const
{
    for (const auto& [nomeAtr, valor] : atributos)
        if (nomeAtr == n)
            return valor;
    return {};
}

NoXml leDocumento(const QByteArray& conteudo)
{
    QXmlStreamReader r(conteudo);
    NoXml raiz;
    QList<NoXml*> pilha;
    bool temRaiz = false;
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::StartElement: {
            NoXml* no = nullptr;
            if (pilha.isEmpty()) {
                if (temRaiz)
                    throw zv::Erro(QStringLiteral("O arquivo XML tem mais de um elemento raiz."));
                temRaiz = true;
                no = &raiz;
            } else {
                pilha.last()->filhos.append(NoXml());
                no = &pilha.last()->filhos.last();
            }
            no->nome = r.name().toString();
            for (const QXmlStreamAttribute& a : r.attributes())
                no->atributos.append({a.name().toString(), a.value().toString()});
            pilha.append(no);
            break;
        }
        case QXmlStreamReader::EndElement:
            pilha.removeLast();
            break;
        case QXmlStreamReader::Characters:
            if (!pilha.isEmpty())
                pilha.last()->texto += r.text();
            break;
        default: break;
        }
    }
    if (r.hasError())
        throw zv::Erro(QStringLiteral("O arquivo XML é inválido: ") + r.errorString() + QStringLiteral(" (linha ")
                       + QString::number(r.lineNumber()) + QStringLiteral(")."));
    if (!temRaiz)
        throw zv::Erro(QStringLiteral("O arquivo XML está vazio."));
    return raiz;
}

NoXml leArquivo(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw zv::Erro(QStringLiteral("Não foi possível abrir o arquivo ") + caminho + QStringLiteral(": ") + f.errorString());
    return leDocumento(f.readAll());
}

const NoXml& infNFe(const NoXml& raiz)
{
    const NoXml* nfe = raiz.nome == QLatin1String("NFe") ? &raiz : raiz.caminho(u"NFe");
    const NoXml* inf = nfe ? nfe->filho(u"infNFe") : nullptr;
    if (!inf)
        throw zv::Erro(QStringLiteral("O arquivo selecionado não contém uma NF-e (elemento infNFe)."));
    return *inf;
}

} // namespace zv::recebimento::xml
