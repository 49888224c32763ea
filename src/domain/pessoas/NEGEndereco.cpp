#include "domain/pessoas/NEGEndereco.h"

#include "frame/store/NEGLoja.h"
#include "frame/util/FuncoesTexto.h"

namespace {

// A text made safe for the documents that print it: "&", "<", ">" become blanks and accented
// letters plain ones; then double quotes are escaped for XML and apostrophes become blanks.
QString limpaEndereco(const QString& s)
{
    static const QString de = QStringLiteral("ÀÁÂÃÄÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜàáâãäçèéêëìíîïñòóôõöùúûü");
    static const QString para = QStringLiteral("AAAAACEEEEIIIINOOOOOUUUUaaaaaceeeeiiiinooooouuuu");
    QString r;
    r.reserve(s.size());
    for (QChar c : s) {
        if (c == QLatin1Char('&') || c == QLatin1Char('<') || c == QLatin1Char('>')) {
            r += QLatin1Char(' ');
            continue;
        }
        const qsizetype i = de.indexOf(c);
        r += i >= 0 ? para.at(i) : c;
    }
    r.replace(QLatin1Char('"'), QStringLiteral("&quot;"));
    r.replace(QLatin1Char('\''), QLatin1Char(' '));
    return r;
}

} // namespace

TEndereco TNEGEndereco::GetEnderecoPrincipal(int cdPessoa)
{
    TEndereco e = TDAOEndereco::GetEnderecoPrincipal(cdPessoa);
    e.setnmLogradouro(limpaEndereco(e.nmLogradouro()));
    e.setdsComplemento(limpaEndereco(e.dsComplemento()));
    e.setdsBairro(limpaEndereco(e.dsBairro()));
    e.setdsCidade(limpaEndereco(e.dsCidade()));
    return e;
}

void TNEGEndereco::SalvaEnderecoEntrega(const TEndereco& Endereco, bool overWrite)
{
    // A failure reaches the caller with its own message; the write's transaction is already undone.
    TDAOEndereco::SalvaEnderecoEntrega(Endereco, overWrite);
}

bool TNEGEndereco::ValidaCamposEndereco(const TEndereco& Endereco, QString& mensagemErro)
{
    mensagemErro.clear();
    if (Endereco.nmLogradouro().isEmpty())
        mensagemErro = QStringLiteral("Campo endereço não preenchido!");
    else if (Endereco.nrNumero().isEmpty())
        mensagemErro = QStringLiteral("Campo número não preenchido!");
    else if (Endereco.dsUF().isEmpty())
        mensagemErro = QStringLiteral("Campo estado não preenchido!");
    else if (Endereco.cdMunicipio() == 0)
        mensagemErro = QStringLiteral("Campo cidade não preenchido");
    // The delivery app needs the registered district (its fee); otherwise a district name suffices.
    else if (TNEGLoja::getConfiguracaoUsaVornDelivery() ? Endereco.cdBairro() == 0 : Endereco.dsBairro().isEmpty())
        mensagemErro = QStringLiteral("Campo bairro não preenchido!");
    return mensagemErro.isEmpty();
}
