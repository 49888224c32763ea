#include "receipt/xml/LeitorNFe.h"

#include "platform/core/Erro.h"

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <vector>

namespace zv::recebimento::xml {

NoXml::~NoXml()
{
    if (filhos.isEmpty())
        return;
    // Each list of children is taken out of its element before that element goes, so no
    // destructor ever reaches a grandchild: the tree is freed level by level from a work list.
    std::vector<QList<NoXml>> pendentes;
    pendentes.push_back(std::move(filhos));
    while (!pendentes.empty()) {
        QList<NoXml> lista = std::move(pendentes.back());
        pendentes.pop_back();
        // A list still shared with a copy of the tree is freed by its last owner.
        if (!lista.isDetached())
            continue;
        for (NoXml& f : lista)
            if (!f.filhos.isEmpty())
                pendentes.push_back(std::move(f.filhos));
    }
}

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

namespace {

[[noreturn]] void arquivoGrande(qint64 tamanho)
{
    throw ErroXmlRecusado(QStringLiteral("O arquivo XML tem %1 MB; uma NF-e não passa de %2 MB. O arquivo não foi importado.")
                       .arg(QString::number(double(tamanho) / (1024 * 1024), 'f', 1).replace(QLatin1Char('.'), QLatin1Char(',')))
                       .arg(TamanhoMaximoXml / (1024 * 1024)));
}

QString mensagemEntidade(const QString& nome, qint64 linha)
{
    return QStringLiteral("O arquivo XML usa a entidade \"&%1;\" (linha %2), que não é declarada no documento ou é "
                          "externa. O arquivo não foi importado.")
        .arg(nome)
        .arg(linha);
}

} // namespace

NoXml leDocumento(const QByteArray& conteudo)
{
    if (conteudo.size() > TamanhoMaximoXml)
        arquivoGrande(conteudo.size());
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
            if (pilha.size() > ProfundidadeMaximaXml)
                throw ErroXmlRecusado(QStringLiteral("O arquivo XML tem elementos aninhados em mais de %1 níveis (linha %2); "
                                              "não é uma NF-e. O arquivo não foi importado.")
                                   .arg(ProfundidadeMaximaXml)
                                   .arg(r.lineNumber()));
            break;
        }
        case QXmlStreamReader::DTD:
            // The reader never fetches an external entity, it would drop it without a word.
            for (const QXmlStreamEntityDeclaration& e : r.entityDeclarations())
                if (!e.systemId().isEmpty() || !e.publicId().isEmpty())
                    throw ErroXmlRecusado(mensagemEntidade(e.name().toString(), r.lineNumber()));
            break;
        case QXmlStreamReader::EntityReference:
            throw ErroXmlRecusado(mensagemEntidade(r.name().toString(), r.lineNumber()));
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
    if (r.hasError()) {
        // The parser stops right after a reference to an entity the document does not declare:
        // that refusal names the entity.
        static const QRegularExpression referencia(QStringLiteral("&([A-Za-z_][A-Za-z0-9_.\\-]*);\\s*$"));
        const QRegularExpressionMatch m =
            referencia.match(QString::fromUtf8(conteudo.left(qsizetype(r.characterOffset()) * 4)).left(qsizetype(r.characterOffset())));
        if (m.hasMatch())
            throw ErroXmlRecusado(mensagemEntidade(m.captured(1), r.lineNumber()));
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
    if (f.size() > TamanhoMaximoXml)
        arquivoGrande(f.size());
    // Read no further than the limit, whatever the file grew to meanwhile.
    const QByteArray conteudo = f.read(TamanhoMaximoXml + 1);
    if (conteudo.size() > TamanhoMaximoXml)
        arquivoGrande(conteudo.size());
    return leDocumento(conteudo);
}

const NoXml& infNFe(const NoXml& raiz)
{
    const NoXml* nfe = raiz.nome == QLatin1String("NFe") ? &raiz : raiz.caminho(u"NFe");
    const NoXml* inf = nfe ? nfe->filho(u"infNFe") : nullptr;
    if (!inf)
        throw zv::Erro(QStringLiteral("O arquivo selecionado não contém uma NF-e (elemento infNFe)."));
    return *inf;
}

ChaveAcesso chaveAcesso(const NoXml& raiz)
{
    ChaveAcesso c;
    QString id = infNFe(raiz).atributo(u"Id").trimmed();
    if (id.startsWith(QLatin1String("NFe")))
        id = id.mid(3);
    c.chave = id;
    c.chaveProtocolo = raiz.textoDe(u"protNFe/infProt/chNFe");
    if (c.chave.isEmpty())
        c.chave = c.chaveProtocolo;
    else if (!c.chaveProtocolo.isEmpty() && c.chaveProtocolo != c.chave)
        c.divergencia = QStringLiteral("A chave de acesso do protocolo de autorização (%1) é diferente da chave da própria "
                                       "nota (%2). A nota será importada com a chave %2; confira o arquivo com o fornecedor.")
                            .arg(c.chaveProtocolo, c.chave);
    return c;
}

} // namespace zv::recebimento::xml
