#include "platform/nfe/Certificado.h"
#include "platform/core/Erro.h"

#include <QFile>
#include <QFileInfo>
#include <QSslCertificate>
#include <QSslKey>

namespace zv::nfe {
namespace {

QString nomeComum(const QSslCertificate& c, bool emissor)
{
    const QStringList cn = emissor ? c.issuerInfo(QSslCertificate::CommonName) : c.subjectInfo(QSslCertificate::CommonName);
    if (!cn.isEmpty())
        return cn.join(QStringLiteral(", "));
    return emissor ? c.issuerDisplayName() : c.subjectDisplayName();
}

DadosCertificado dadosDe(const QSslCertificate& c)
{
    DadosCertificado d;
    d.nome = nomeComum(c, false);
    d.numeroSerie = QString::fromLatin1(c.serialNumber()).remove(QLatin1Char(':')).toUpper();
    d.emissor = nomeComum(c, true);
    d.validoDe = c.effectiveDate();
    d.validoAte = c.expiryDate();
    return d;
}

} // namespace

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
        QSslKey chave;
        QSslCertificate certificado;
        QList<QSslCertificate> cadeia;
        if (!QSslCertificate::importPkcs12(&f, &chave, &certificado, &cadeia, senha.toUtf8()) || certificado.isNull())
            throw zv::Erro(QStringLiteral("Não foi possível ler o certificado. Verifique o arquivo e a senha."), arquivo);
        return dadosDe(certificado);
    }
    const QByteArray dados = f.readAll();
    QList<QSslCertificate> lista = QSslCertificate::fromData(dados, QSsl::Pem);
    if (lista.isEmpty())
        lista = QSslCertificate::fromData(dados, QSsl::Der);
    if (lista.isEmpty() || lista.first().isNull())
        throw zv::Erro(QStringLiteral("O arquivo não contém um certificado."), arquivo);
    return dadosDe(lista.first());
}

} // namespace zv::nfe
