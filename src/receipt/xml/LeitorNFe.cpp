#include "receipt/xml/LeitorNFe.h"

#include "platform/core/Erro.h"

#include <QBuffer>
#include <QFile>
#include <QLocale>
#include <QSet>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstring>
#include <string_view>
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

QString mensagemExpansao(const QString& nome, qint64 linha)
{
    return QStringLiteral("O arquivo XML usa a entidade \"&%1;\" (linha %2), cuja expansão passa do limite: entidades "
                          "que se expandem umas nas outras em um texto enorme não são uma NF-e. O arquivo não foi importado.")
        .arg(nome)
        .arg(linha);
}

[[noreturn]] void elementosDemais(qint64 linha)
{
    throw ErroXmlRecusado(QStringLiteral("O arquivo XML tem mais de %1 elementos e atributos (linha %2); não é uma NF-e. "
                                         "O arquivo não foi importado.")
                              .arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(NosMaximosXml))
                              .arg(linha));
}

// The line of the first start tag with more than AtributosMaximosXml attributes (0: none). The
// parser compares each attribute of a tag with all the others before it hands the tag over, so such
// a tag is found in the text first. Comments, character data and processing instructions are
// skipped; a document type declaration is looked into (its declarations are tags of their own).
qint64 marcaComAtributosDemais(const QByteArray& xml)
{
    const char* p = xml.constData();
    const char* const fim = p + xml.size();
    qint64 linha = 1;
    const auto pulaAte = [&](std::string_view marca) {
        const char* q = std::search(p, fim, marca.begin(), marca.end());
        linha += std::count(p, q, '\n');
        p = q == fim ? fim : q + marca.size();
    };
    while (p < fim) {
        const char* abre = static_cast<const char*>(std::memchr(p, '<', size_t(fim - p)));
        if (!abre)
            break;
        linha += std::count(p, abre, '\n');
        p = abre + 1;
        const std::string_view resto(p, size_t(fim - p));
        if (resto.starts_with("!--")) {
            pulaAte("-->");
            continue;
        }
        if (resto.starts_with("![CDATA[")) {
            pulaAte("]]>");
            continue;
        }
        if (resto.starts_with("?")) {
            pulaAte("?>");
            continue;
        }
        const qint64 inicio = linha;
        int atributos = 0;
        char aspas = 0;
        for (; p < fim; ++p) {
            const char c = *p;
            if (c == '\n')
                ++linha;
            if (aspas) {
                aspas = c == aspas ? 0 : aspas;
            } else if (c == '"' || c == '\'') {
                aspas = c;
            } else if (c == '=') {
                if (++atributos > AtributosMaximosXml)
                    return inicio;
            } else if (c == '>' || c == '<') {
                break;
            }
        }
    }
    return 0;
}

} // namespace

NoXml leDocumento(const QByteArray& conteudo)
{
    if (conteudo.size() > TamanhoMaximoXml)
        arquivoGrande(conteudo.size());
    if (const qint64 linha = marcaComAtributosDemais(conteudo))
        throw ErroXmlRecusado(QStringLiteral("O arquivo XML tem um elemento com mais de %1 atributos (linha %2); não é uma "
                                             "NF-e. O arquivo não foi importado.")
                                  .arg(AtributosMaximosXml)
                                  .arg(linha));
    // Read through a device, the parser decodes the text a block at a time instead of keeping a
    // decoded copy of the whole document beside it.
    QBuffer fonte;
    fonte.setData(conteudo);
    fonte.open(QIODevice::ReadOnly);
    QXmlStreamReader r(&fonte);
    NoXml raiz;
    QList<NoXml*> pilha;
    bool temRaiz = false;
    // Elements and attributes read so far: the tree's size is bounded by their number, whatever
    // the size of the file.
    qint64 nos = 0;
    // One copy of each name, shared by every element and attribute that bears it.
    QSet<QString> nomes;
    const auto nome = [&nomes](QStringView n) {
        QString s = n.toString();
        auto it = nomes.constFind(s);
        if (it == nomes.constEnd())
            it = nomes.insert(std::move(s));
        return *it;
    };
    // The entities the document declares with a text of their own: the parser expands them, and
    // stops when an expansion grows past its limit.
    QSet<QString> internas;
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
            nos += 1 + r.attributes().size();
            if (nos > NosMaximosXml)
                elementosDemais(r.lineNumber());
            no->nome = nome(r.name());
            for (const QXmlStreamAttribute& a : r.attributes())
                no->atributos.append({nome(a.name()), a.value().toString()});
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
            for (const QXmlStreamEntityDeclaration& e : r.entityDeclarations()) {
                if (!e.systemId().isEmpty() || !e.publicId().isEmpty())
                    throw ErroXmlRecusado(mensagemEntidade(e.name().toString(), r.lineNumber()));
                internas.insert(e.name().toString());
            }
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
        // The parser stops right after a reference to an entity the document does not declare, or
        // to one whose expansion grew past its limit: that refusal names the entity and the cause.
        static const QRegularExpression referencia(QStringLiteral("&([A-Za-z_][A-Za-z0-9_.\\-]*);\\s*$"));
        const QRegularExpressionMatch m =
            referencia.match(QString::fromUtf8(conteudo.left(qsizetype(r.characterOffset()) * 4)).left(qsizetype(r.characterOffset())));
        if (m.hasMatch())
            throw ErroXmlRecusado(internas.contains(m.captured(1)) ? mensagemExpansao(m.captured(1), r.lineNumber())
                                                                   : mensagemEntidade(m.captured(1), r.lineNumber()));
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
