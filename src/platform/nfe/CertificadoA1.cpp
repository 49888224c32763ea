#include "platform/nfe/CertificadoA1.h"
#include "platform/core/Erro.h"
#include "platform/core/OpenSsl.h"
#include "platform/text/CpfCnpj.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <memory>
#include <mutex>

namespace zv::nfe {
namespace {

using zv::openssl::funcoes;
using zv::openssl::Funcoes;
using zv::openssl::Liberador;
using Pkcs12Ptr = std::unique_ptr<PKCS12, Liberador<PKCS12, &Funcoes::PKCS12_free>>;
using ChavePtr = std::unique_ptr<EVP_PKEY, Liberador<EVP_PKEY, &Funcoes::EVP_PKEY_free>>;
using X509Ptr = std::unique_ptr<X509, Liberador<X509, &Funcoes::X509_free>>;
using BioPtr = std::unique_ptr<BIO, Liberador<BIO, &Funcoes::BIO_free_all>>;

struct LiberaPilha {
    void operator()(STACK_OF(X509) * p) const
    {
        funcoes().OPENSSL_sk_pop_free(reinterpret_cast<OPENSSL_STACK*>(p), reinterpret_cast<OPENSSL_sk_freefunc>(funcoes().X509_free));
    }
};
using PilhaPtr = std::unique_ptr<STACK_OF(X509), LiberaPilha>;

// Certificates of the ICP-Brasil authorities are still often issued as PKCS#12 with RC2 or 3DES,
// which OpenSSL 3 keeps in its legacy provider: loaded once, beside the default one.
void carregaLegado()
{
    static std::once_flag feito;
    std::call_once(feito, [] {
        funcoes().OSSL_PROVIDER_load(nullptr, "default");
        funcoes().OSSL_PROVIDER_load(nullptr, "legacy");
    });
}

QByteArray pemDe(const std::function<int(BIO*)>& escreve)
{
    BioPtr bio(funcoes().BIO_new(funcoes().BIO_s_mem()));
    if (!bio || escreve(bio.get()) != 1)
        return {};
    char* dados = nullptr;
    const long n = zv::openssl::dadosMemoria(bio.get(), &dados);
    QByteArray r(dados, qsizetype(n));
    funcoes().OPENSSL_cleanse(dados, size_t(n));
    return r;
}

QString textoNome(X509_NAME* nome)
{
    const int i = funcoes().X509_NAME_get_index_by_NID(nome, NID_commonName, -1);
    if (i >= 0) {
        unsigned char* utf8 = nullptr;
        const int n = funcoes().ASN1_STRING_to_UTF8(&utf8, funcoes().X509_NAME_ENTRY_get_data(funcoes().X509_NAME_get_entry(nome, i)));
        if (n >= 0) {
            const QString r = QString::fromUtf8(reinterpret_cast<const char*>(utf8), n);
            zv::openssl::libera(utf8);
            return r;
        }
    }
    BioPtr bio(funcoes().BIO_new(funcoes().BIO_s_mem()));
    funcoes().X509_NAME_print_ex(bio.get(), nome, 0, XN_FLAG_RFC2253 & ~ASN1_STRFLGS_ESC_MSB);
    char* dados = nullptr;
    const long n = zv::openssl::dadosMemoria(bio.get(), &dados);
    return QString::fromUtf8(dados, qsizetype(n));
}

QDateTime momento(const ASN1_TIME* t)
{
    struct tm tm {};
    if (!t || funcoes().ASN1_TIME_to_tm(t, &tm) != 1)
        return {};
    return QDateTime(QDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday), QTime(tm.tm_hour, tm.tm_min, tm.tm_sec),
                     Qt::UTC);
}

// The ICP-Brasil "other name" that carries a company's CNPJ in the subject alternative names.
QString cnpjIcpBrasil(X509* cert)
{
    auto* nomes = static_cast<GENERAL_NAMES*>(funcoes().X509_get_ext_d2i(cert, NID_subject_alt_name, nullptr, nullptr));
    if (!nomes)
        return {};
    QString cnpj;
    ASN1_OBJECT* oid = funcoes().OBJ_txt2obj("2.16.76.1.3.3", 1);
    for (int i = 0; i < zv::openssl::sk_num(nomes) && cnpj.isEmpty(); ++i) {
        const GENERAL_NAME* g = zv::openssl::sk_value<const GENERAL_NAME>(nomes, i);
        if (g->type != GEN_OTHERNAME || funcoes().OBJ_cmp(g->d.otherName->type_id, oid) != 0)
            continue;
        const ASN1_TYPE* v = g->d.otherName->value;
        if (v && v->type != V_ASN1_BOOLEAN && v->type != V_ASN1_NULL && v->type != V_ASN1_OBJECT && v->value.asn1_string) {
            const ASN1_STRING* s = v->value.asn1_string;
            cnpj = QString::fromLatin1(reinterpret_cast<const char*>(funcoes().ASN1_STRING_get0_data(s)), funcoes().ASN1_STRING_length(s));
        }
    }
    funcoes().ASN1_OBJECT_free(oid);
    funcoes().GENERAL_NAMES_free(nomes);
    cnpj = zv::documento::caracteres(cnpj);
    return cnpj.size() == 14 ? cnpj : QString();
}

QString serieDe(X509* cert)
{
    const ASN1_INTEGER* s = funcoes().X509_get0_serialNumber(cert);
    return QByteArray(reinterpret_cast<const char*>(funcoes().ASN1_STRING_get0_data(s)), funcoes().ASN1_STRING_length(s)).toHex().toUpper();
}

// Serial numbers compared as numbers: with or without the leading zero bytes some readers show.
QString serieNormal(QString s)
{
    s.remove(QLatin1Char(':'));
    s = s.trimmed().toUpper();
    while (s.startsWith(QLatin1Char('0')))
        s.remove(0, 1);
    return s;
}

DadosCertificado dadosDe(X509* cert)
{
    DadosCertificado d;
    d.nome = textoNome(funcoes().X509_get_subject_name(cert));
    d.emissor = textoNome(funcoes().X509_get_issuer_name(cert));
    d.numeroSerie = serieDe(cert);
    d.validoDe = momento(funcoes().X509_get0_notBefore(cert));
    d.validoAte = momento(funcoes().X509_get0_notAfter(cert));
    return d;
}

void preenche(CertificadoA1& c, X509* cert)
{
    c.dados = dadosDe(cert);
    c.cnpj = cnpjIcpBrasil(cert);
    if (c.cnpj.isEmpty()) {
        static const QRegularExpression final(QStringLiteral(":([0-9A-Z]{14})$"));
        const auto m = final.match(c.dados.nome);
        if (m.hasMatch())
            c.cnpj = m.captured(1);
    }
}

bool abre(PKCS12* p12, const QByteArray& senha, ChavePtr& chave, X509Ptr& cert, PilhaPtr& cadeia)
{
    EVP_PKEY* k = nullptr;
    X509* c = nullptr;
    STACK_OF(X509)* ca = nullptr;
    const bool ok = funcoes().PKCS12_parse(p12, senha.constData(), &k, &c, &ca) == 1;
    chave.reset(k);
    cert.reset(c);
    cadeia.reset(ca);
    funcoes().ERR_clear_error();
    return ok && chave && cert;
}

} // namespace

CertificadoA1::~CertificadoA1()
{
    if (!chavePem.isEmpty())
        funcoes().OPENSSL_cleanse(chavePem.data(), size_t(chavePem.size()));
}

CertificadoA1::CertificadoA1(CertificadoA1&& o) noexcept
    : dados(std::move(o.dados))
    , cnpj(std::move(o.cnpj))
    , arquivo(std::move(o.arquivo))
    , certificadoPem(std::move(o.certificadoPem))
    , cadeiaPem(std::move(o.cadeiaPem))
    , chavePem(std::move(o.chavePem))
{
    o.chavePem.clear();
}

CertificadoA1& CertificadoA1::operator=(CertificadoA1&& o) noexcept
{
    if (this != &o) {
        if (!chavePem.isEmpty())
            funcoes().OPENSSL_cleanse(chavePem.data(), size_t(chavePem.size()));
        dados = std::move(o.dados);
        cnpj = std::move(o.cnpj);
        arquivo = std::move(o.arquivo);
        certificadoPem = std::move(o.certificadoPem);
        cadeiaPem = std::move(o.cadeiaPem);
        chavePem = std::move(o.chavePem);
        o.chavePem.clear();
    }
    return *this;
}

bool CertificadoA1::vencido(const QDateTime& agora) const
{
    return !dados.validoAte.isValid() || agora > dados.validoAte || (dados.validoDe.isValid() && agora < dados.validoDe);
}

void CertificadoA1::confereValidade(const QDateTime& agora) const
{
    if (dados.validoDe.isValid() && agora < dados.validoDe)
        throw zv::Erro(QStringLiteral("O certificado digital \"%1\" só vale a partir de %2: escolha um certificado válido na "
                                      "configuração (NF-e).")
                           .arg(dados.nome, dados.validoDe.toLocalTime().toString(QStringLiteral("dd/MM/yyyy"))));
    if (vencido(agora))
        throw zv::Erro(QStringLiteral("O certificado digital \"%1\" venceu em %2 e não pode mais assinar documentos: escolha "
                                      "um certificado válido na configuração (NF-e).")
                           .arg(dados.nome, dados.validoAte.toLocalTime().toString(QStringLiteral("dd/MM/yyyy"))));
}

CertificadoA1 abrePkcs12(const QString& arquivo, const QString& senha)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw zv::Erro(QStringLiteral("Não foi possível abrir o arquivo do certificado digital %1.").arg(QFileInfo(arquivo).fileName()));
    const QByteArray bytes = f.readAll();
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    Pkcs12Ptr p12(funcoes().d2i_PKCS12(nullptr, &p, long(bytes.size())));
    funcoes().ERR_clear_error();
    if (!p12)
        throw zv::Erro(QStringLiteral("O arquivo %1 não é um certificado digital A1 (PKCS#12).").arg(QFileInfo(arquivo).fileName()));
    QByteArray s = senha.toUtf8();
    const bool macConfere = funcoes().PKCS12_verify_mac(p12.get(), s.constData(), int(s.size())) == 1
                            || (s.isEmpty() && funcoes().PKCS12_verify_mac(p12.get(), nullptr, 0) == 1);
    funcoes().ERR_clear_error();
    if (!macConfere) {
        funcoes().OPENSSL_cleanse(s.data(), size_t(s.size()));
        throw zv::Erro(QStringLiteral("A senha do certificado digital está incorreta."));
    }
    ChavePtr chave;
    X509Ptr cert;
    PilhaPtr cadeia;
    bool ok = abre(p12.get(), s, chave, cert, cadeia);
    if (!ok) {
        carregaLegado();
        ok = abre(p12.get(), s, chave, cert, cadeia);
    }
    funcoes().OPENSSL_cleanse(s.data(), size_t(s.size()));
    if (!ok)
        throw zv::Erro(QStringLiteral("O arquivo %1 não tem a chave e o certificado de um certificado digital A1.")
                           .arg(QFileInfo(arquivo).fileName()));
    CertificadoA1 c;
    c.arquivo = arquivo;
    preenche(c, cert.get());
    c.certificadoPem = pemDe([&](BIO* b) { return funcoes().PEM_write_bio_X509(b, cert.get()); });
    for (int i = 0; cadeia && i < zv::openssl::sk_num(cadeia.get()); ++i)
        c.cadeiaPem += pemDe([&](BIO* b) { return funcoes().PEM_write_bio_X509(b, zv::openssl::sk_value<X509>(cadeia.get(), i)); });
    c.chavePem = pemDe([&](BIO* b) { return funcoes().PEM_write_bio_PrivateKey(b, chave.get(), nullptr, nullptr, 0, nullptr, nullptr); });
    if (c.certificadoPem.isEmpty() || c.chavePem.isEmpty())
        throw zv::Erro(QStringLiteral("Não foi possível ler o certificado digital %1.").arg(QFileInfo(arquivo).fileName()));
    return c;
}

bool ehPkcs12(const QString& arquivo)
{
    const QString s = QFileInfo(arquivo).suffix().toLower();
    return s == QLatin1String("pfx") || s == QLatin1String("p12");
}

DadosCertificado leCertificado(const QString& arquivo, const QString& senha)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw zv::Erro(QStringLiteral("Não foi possível abrir o arquivo do certificado."), arquivo);
    if (ehPkcs12(arquivo)) {
        funcoes(); // a missing library says so, not "check the password"
        try {
            return abrePkcs12(arquivo, senha).dados;
        } catch (const zv::Erro&) {
            throw zv::Erro(QStringLiteral("Não foi possível ler o certificado. Verifique o arquivo e a senha."), arquivo);
        }
    }
    const QByteArray bytes = f.readAll();
    X509Ptr cert;
    {
        BioPtr bio(funcoes().BIO_new_mem_buf(bytes.constData(), int(bytes.size())));
        if (bio)
            cert.reset(funcoes().PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr));
    }
    if (!cert) {
        const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.constData());
        cert.reset(funcoes().d2i_X509(nullptr, &p, long(bytes.size())));
    }
    funcoes().ERR_clear_error();
    if (!cert)
        throw zv::Erro(QStringLiteral("O arquivo não contém um certificado."), arquivo);
    return dadosDe(cert.get());
}

std::vector<ItemPastaCertificados> listaPastaCertificados(const QString& pasta,
                                                          const std::function<QString(const QString& arquivo)>& senhaDe)
{
    std::vector<ItemPastaCertificados> itens;
    const QFileInfoList arquivos = QDir(pasta).entryInfoList({QStringLiteral("*.pfx"), QStringLiteral("*.p12")},
                                                             QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& a : arquivos) {
        ItemPastaCertificados item;
        item.arquivo = a.absoluteFilePath();
        const QString senha = senhaDe ? senhaDe(item.arquivo) : QString();
        if (!senha.isEmpty()) {
            try {
                const CertificadoA1 c = abrePkcs12(item.arquivo, senha);
                item.lido = true;
                item.dados = c.dados;
                item.cnpj = c.cnpj;
                item.vencido = c.vencido();
            } catch (const zv::Erro&) {
                // The stored password no longer opens the file: the chooser asks it again.
            }
        }
        itens.push_back(std::move(item));
    }
    return itens;
}

CertificadoA1 achaCertificado(const QString& pasta, const QString& numeroSerie, const QString& nome,
                              const std::function<QString(const QString& arquivo)>& senhaDe)
{
    const QString serie = serieNormal(numeroSerie);
    if (serie.isEmpty() && nome.trimmed().isEmpty())
        throw zv::Erro(QStringLiteral("Nenhum certificado digital foi escolhido: escolha-o na configuração (seção NF-e)."));
    const QFileInfoList arquivos = QDir(pasta).entryInfoList({QStringLiteral("*.pfx"), QStringLiteral("*.p12")},
                                                             QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& a : arquivos) {
        const QString senha = senhaDe ? senhaDe(a.absoluteFilePath()) : QString();
        if (senha.isEmpty())
            continue;
        try {
            CertificadoA1 c = abrePkcs12(a.absoluteFilePath(), senha);
            const bool mesmo = serie.isEmpty() ? c.dados.nome == nome.trimmed() : serieNormal(c.dados.numeroSerie) == serie;
            if (mesmo)
                return c;
        } catch (const zv::Erro&) {
            // a file whose stored password fails is not the one: looked for among the others
        }
    }
    throw zv::Erro(QStringLiteral("O certificado digital \"%1\" (série %2) não foi encontrado na pasta de certificados %3, ou "
                                  "a senha guardada não o abre mais: escolha o certificado de novo na configuração (seção NF-e).")
                       .arg(nome.trimmed(), numeroSerie.trimmed(), QDir::toNativeSeparators(pasta)));
}

} // namespace zv::nfe
