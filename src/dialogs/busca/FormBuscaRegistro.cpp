#include "dialogs/busca/FormBuscaRegistro.h"

#include "platform/db/Consulta.h"

QPointer<TFormBuscaRegistro> FormBuscaCliente;
QPointer<TFormBuscaRegistro> FormBuscaFornecedor;
QPointer<TFormBuscaRegistro> FormBuscaCentroCusto;
QPointer<TFormBuscaRegistro> FormBuscaTipoCliente;
QPointer<TFormBuscaRegistro> FormBuscaGrupo;
QPointer<TFormBuscaRegistro> FormBuscaSubGrupo;
QPointer<TFormBuscaRegistro> FormBuscaRegiao;
QPointer<TFormBuscaRegistro> FormBuscaConvenio;
QPointer<TFormBuscaRegistro> formBuscaMedico;

TFormBuscaRegistro::TFormBuscaRegistro(QWidget* pai, DescricaoBusca descricao)
    : TFormBusca(pai, comModos(descricao))
    , m_descricao(std::move(descricao))
{
    setObjectName(m_descricao.nome);
}

TFormBusca::Opcoes TFormBuscaRegistro::comModos(const DescricaoBusca& descricao)
{
    Opcoes opcoes = descricao.opcoes;
    opcoes.modos.clear();
    for (const ConsultaRegistro::Modo& m : descricao.consulta.modos)
        opcoes.modos << m.titulo;
    opcoes.modosCodigo = descricao.consulta.modosCodigo();
    return opcoes;
}

void TFormBuscaRegistro::MontaConsulta(zv::db::Consulta& consulta, int modo, const QString& texto, int situacao)
{
    const ConsultaRegistro::Montada m = m_descricao.consulta.monta(modo, texto, situacao);
    consulta.prepara(m.sql);
    if (m.temParametro)
        consulta.param(QStringLiteral("Parametro"), m.parametro);
}

void TFormBuscaRegistro::Escolhe(int codigo)
{
    if (m_descricao.escolhe)
        m_descricao.escolhe(codigo);
}

void TFormBuscaRegistro::Desiste()
{
    if (m_descricao.desiste)
        m_descricao.desiste();
}

void TFormBuscaRegistro::ModoAlterado()
{
    if (m_descricao.modoMantemTexto)
        Pesquisa();
    else
        TFormBusca::ModoAlterado();
}

#include "moc_FormBuscaRegistro.cpp"
