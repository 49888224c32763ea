#pragma once
#include "platform/core/Propriedade.h"
#include "domain/pessoas/Endereco.h"
#include "domain/pessoas/PessoaFisicaJuridica.h"
#include "domain/pessoas/Regiao.h"
#include "domain/pessoas/Telefone.h"
#include "domain/pessoas/TipoPessoa.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// A person of any role (table Pessoa with its natural or legal part, main address, phones and, for
// a customer, region). The fields keep the declaration order the branch exchange file follows.
class TPessoa {
public:
    // An empty person with an empty natural/legal part; no address, phones or region.
    TPessoa() : m_pessoaFisicaJuridica(TPessoaFisicaJuridica()) {}

    ZV_PROPRIEDADE(QString, nome)
    ZV_PROPRIEDADE(int, codigo)
    ZV_PROPRIEDADE(std::optional<TEndereco>, endereco)
public:
    const QString& CPF_CNPJ() const { return m_CPF_CNPJ; }
    // Stores the document without leading and trailing blanks and control characters.
    void setCPF_CNPJ(const QString& v);

private:
    QString m_CPF_CNPJ;
    ZV_PROPRIEDADE(QString, razaoSocial)
    ZV_PROPRIEDADE(bool, isPessoaFisica)
    ZV_PROPRIEDADE(TTipoPessoa, tipoPessoa)
    ZV_PROPRIEDADE(QString, telefone)
    ZV_PROPRIEDADE(std::optional<TPessoaFisicaJuridica>, pessoaFisicaJuridica)
    ZV_PROPRIEDADE(QString, flag)
    ZV_PROPRIEDADE(int, cdImportacao)
    ZV_PROPRIEDADE(QString, apelido)
    ZV_PROPRIEDADE(bool, ativo)
    ZV_PROPRIEDADE(QDateTime, dtCadastro)
    ZV_PROPRIEDADE(QDateTime, dtAlteracao)
    ZV_PROPRIEDADE(QString, dsObservacao)
    ZV_PROPRIEDADE(QString, dsInscricaoEstadual)
    ZV_PROPRIEDADE(QString, dsEmailNFE)
public:
    // The phones; the first read of a person holding no list loads them (TNegTelefone::GetTelefones
    // of the person's code) and keeps them; later reads answer the same list.
    const QList<TTelefone>& telefones();
    void settelefones(const QList<TTelefone>& v) { m_telefones = v; }
    // Whether the phone list is in hand (set or loaded).
    bool telefonesCarregados() const { return m_telefones.has_value(); }

private:
    std::optional<QList<TTelefone>> m_telefones;
    ZV_PROPRIEDADE(QString, nomeFuncionario)
    ZV_PROPRIEDADE(QString, dsEmail)
    ZV_PROPRIEDADE(QString, formaRecebimento)
    ZV_PROPRIEDADE(QString, dsHomePage)
    ZV_PROPRIEDADE(QString, dsUsuario)
    ZV_PROPRIEDADE(double, vlComissao)
    ZV_PROPRIEDADE(bool, dsIndIEDest)
    ZV_PROPRIEDADE(QString, dsMotivo)
    ZV_PROPRIEDADE(QString, dsRestricao)
    ZV_PROPRIEDADE(QDateTime, dtNascimento)
    ZV_PROPRIEDADE(std::optional<TRegiao>, regiao)

protected:
    // The descendants' own constructors create no natural/legal part.
    struct SemParte {};
    explicit TPessoa(SemParte) {}
};
