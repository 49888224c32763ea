#pragma once
// Certificates made while the test runs (OpenSSL): a test authority, server and client
// certificates issued by it, and A1 files (PKCS#12) with a password. Nothing of it is kept in the
// tree: every key is new at each run.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <stdexcept>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509v3.h>

class CertificadosTeste {
public:
    struct Emitido {
        QByteArray certificadoPem;
        QByteArray chavePem;
    };

    // A new authority named `nome`.
    explicit CertificadosTeste(const QString& nome = QStringLiteral("AC TESTE ZIVAVIDEZE"))
    {
        m_chave = novaChave();
        m_cert = X509_new();
        X509_set_version(m_cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(m_cert), 1);
        X509_gmtime_adj(X509_getm_notBefore(m_cert), -86400);
        X509_gmtime_adj(X509_getm_notAfter(m_cert), 86400L * 30);
        X509_set_pubkey(m_cert, m_chave);
        X509_NAME* n = X509_get_subject_name(m_cert);
        X509_NAME_add_entry_by_txt(n, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(nome.toUtf8().constData()), -1, -1, 0);
        X509_set_issuer_name(m_cert, n);
        extensao(m_cert, m_cert, NID_basic_constraints, "critical,CA:TRUE");
        extensao(m_cert, m_cert, NID_key_usage, "critical,keyCertSign,cRLSign");
        if (X509_sign(m_cert, m_chave, EVP_sha256()) <= 0)
            throw std::runtime_error("AC de teste não assinada");
    }
    ~CertificadosTeste()
    {
        X509_free(m_cert);
        EVP_PKEY_free(m_chave);
    }
    CertificadosTeste(const CertificadosTeste&) = delete;
    CertificadosTeste& operator=(const CertificadosTeste&) = delete;

    QByteArray autoridadePem() const { return pem(m_cert); }

    // A certificate for `nome`, valid from `diasInicio` to `diasFim` days from now (negative: in
    // the past). A server's names 127.0.0.1 and localhost; a client's may carry the ICP-Brasil
    // CNPJ field.
    Emitido emite(const QString& nome, long serie, int diasInicio, int diasFim, bool servidor, const QString& cnpj = {}) const
    {
        EVP_PKEY* chave = novaChave();
        X509* c = X509_new();
        X509_set_version(c, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(c), serie);
        X509_gmtime_adj(X509_getm_notBefore(c), 86400L * diasInicio);
        X509_gmtime_adj(X509_getm_notAfter(c), 86400L * diasFim);
        X509_set_pubkey(c, chave);
        X509_NAME* n = X509_get_subject_name(c);
        X509_NAME_add_entry_by_txt(n, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(nome.toUtf8().constData()), -1, -1, 0);
        X509_set_issuer_name(c, X509_get_subject_name(m_cert));
        if (servidor) {
            extensao(c, m_cert, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
            extensao(c, m_cert, NID_ext_key_usage, "serverAuth");
        } else {
            extensao(c, m_cert, NID_ext_key_usage, "clientAuth");
            if (!cnpj.isEmpty())
                extensao(c, m_cert, NID_subject_alt_name, ("otherName:2.16.76.1.3.3;UTF8:" + cnpj.toLatin1()).constData());
        }
        if (X509_sign(c, m_chave, EVP_sha256()) <= 0)
            throw std::runtime_error("certificado de teste não assinado");
        Emitido e{pem(c), pemChave(chave)};
        X509_free(c);
        EVP_PKEY_free(chave);
        return e;
    }

    // The A1 file (PKCS#12) of a certificate, protected by `senha`.
    static QByteArray pkcs12(const Emitido& e, const QString& senha)
    {
        BIO* b = BIO_new_mem_buf(e.chavePem.constData(), int(e.chavePem.size()));
        EVP_PKEY* chave = PEM_read_bio_PrivateKey(b, nullptr, nullptr, nullptr);
        BIO_free(b);
        b = BIO_new_mem_buf(e.certificadoPem.constData(), int(e.certificadoPem.size()));
        X509* c = PEM_read_bio_X509(b, nullptr, nullptr, nullptr);
        BIO_free(b);
        const QByteArray s = senha.toUtf8();
        PKCS12* p = PKCS12_create(s.constData(), "certificado", chave, c, nullptr, 0, 0, 0, 0, 0);
        unsigned char* der = nullptr;
        const int n = p ? i2d_PKCS12(p, &der) : -1;
        QByteArray r = n > 0 ? QByteArray(reinterpret_cast<const char*>(der), n) : QByteArray();
        OPENSSL_free(der);
        PKCS12_free(p);
        X509_free(c);
        EVP_PKEY_free(chave);
        if (r.isEmpty())
            throw std::runtime_error("PKCS#12 de teste não gerado");
        return r;
    }

    static void grava(const QString& caminho, const QByteArray& dados)
    {
        QFile f(caminho);
        if (!f.open(QIODevice::WriteOnly) || f.write(dados) != dados.size())
            throw std::runtime_error("arquivo de teste não gravado");
    }

private:
    static EVP_PKEY* novaChave()
    {
        EVP_PKEY* k = EVP_RSA_gen(2048);
        if (!k)
            throw std::runtime_error("chave de teste não gerada");
        return k;
    }
    static void extensao(X509* c, X509* emissor, int nid, const char* valor)
    {
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, emissor, c, nullptr, nullptr, 0);
        X509_EXTENSION* e = X509V3_EXT_conf_nid(nullptr, &ctx, nid, valor);
        if (!e)
            throw std::runtime_error(std::string("extensão de teste inválida: ") + valor);
        X509_add_ext(c, e, -1);
        X509_EXTENSION_free(e);
    }
    static QByteArray pem(X509* c)
    {
        BIO* b = BIO_new(BIO_s_mem());
        PEM_write_bio_X509(b, c);
        char* d = nullptr;
        const long n = BIO_get_mem_data(b, &d);
        QByteArray r(d, qsizetype(n));
        BIO_free(b);
        return r;
    }
    static QByteArray pemChave(EVP_PKEY* k)
    {
        BIO* b = BIO_new(BIO_s_mem());
        PEM_write_bio_PrivateKey(b, k, nullptr, nullptr, 0, nullptr, nullptr);
        char* d = nullptr;
        const long n = BIO_get_mem_data(b, &d);
        QByteArray r(d, qsizetype(n));
        BIO_free(b);
        return r;
    }

    EVP_PKEY* m_chave = nullptr;
    X509* m_cert = nullptr;
};
