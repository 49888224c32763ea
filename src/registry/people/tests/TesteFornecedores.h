#pragma once
#include "TesteClientes.h"
#include "people/fornecedores/CdFornecedor.h"
#include "people/fornecedores/ConsultaFornecedores.h"
#include "frame/forms/GrupoOpcoes.h"

#include <QRadioButton>

// The supplier registry on the customers' small store (states, municipalities), opened from its
// menu item as user 7.
class TesteFornecedores : public TesteClientes {
protected:
    void SetUp() override
    {
        TesteClientes::SetUp();
        TFrmCdFornecedor::buscaCep() = [this](const QString& cep, TEnderecoCEP& e) {
            ceps << cep;
            if (cep == QLatin1String("13010000"))
                e = {QStringLiteral("sp"), QStringLiteral("CAMPINAS"), QString(40, QLatin1Char('B')), QStringLiteral("RUA+DO+CAMPO")};
        };
    }
    void TearDown() override
    {
        TFrmCdFornecedor::buscaCep() = [](const QString& cep, TEnderecoCEP& e) { BuscaCEP(cep, e); };
        TesteClientes::TearDown();
    }

    // A supplier (a maker with `fabricante`) with its Fornecedor row and address; its natural or
    // legal row is added apart.
    void fornecedor(int cd, const QString& nome, const QString& existir, bool fabricante, const QString& cidade,
                    const QString& uf, const QString& ativo = QStringLiteral("S"))
    {
        pessoa(cd, nome, QStringLiteral("F"), existir, ativo);
        sql(QStringLiteral("INSERT INTO Fornecedor (cdPessoa, dsFlag, nrIR, nrTR, dsFormaPagamento, DescontoMaxPFisica, "
                           "DescontoMaxPJuridica, TipoFreteFornecedor) VALUES (:c, :f, 15, 30, '30/60 dias', 2.5, 1, 1)"),
            {{"c", cd}, {"f", fabricante ? QVariant(QStringLiteral("S")) : QVariant(QMetaType(QMetaType::QString))}});
        sql(QStringLiteral("INSERT INTO Endereco (cdPessoa, cdEndereco, nmLogradouro, nrNumero, dsBairro, dsCidade, dsUf, dsCep) "
                           "VALUES (:c, :c, :rua, '10', 'Centro', :cidade, :uf, '01001000')"),
            {{"c", cd}, {"rua", QStringLiteral("Rua %1").arg(cd)}, {"cidade", cidade}, {"uf", uf}});
    }

    TFrmCdFornecedor* abreFornecedores(const QString& modos = QStringLiteral("VNAEI"))
    {
        m_forn = abre<TFrmCdFornecedor>("MiFornecedores", 12, modos);
        return m_forn;
    }
    // The list's codes, in order.
    QStringList lista() const { return codigosDe(m_forn->ADOQryConsulta); }
    void clicaForn(const char* nome) { zv::teste::clica(botao(m_forn, nome)); }
    // A radio filter's item chosen as by a click.
    static void escolhe(TGrupoOpcoes* grupo, int item)
    {
        grupo->findChild<QRadioButton*>(grupo->objectName() + QStringLiteral("Item%1").arg(item))->click();
        zv::teste::processa();
    }
    // A filter field chosen from the combo, as the user does.
    void filtro(zv::cadastros::CampoFiltroFornecedor campo, const QString& texto)
    {
        m_forn->CmbConsulta->setCurrentIndex(int(campo));
        Q_EMIT m_forn->CmbConsulta->activated(int(campo));
        m_forn->edtConsulta->clear();
        if (!texto.isEmpty())
            zv::teste::digita(m_forn->edtConsulta, texto);
        zv::teste::processa();
    }
    void mostraForn(int cd)
    {
        ASSERT_TRUE(m_forn->LocalizaConsulta(QStringLiteral("Código"), cd));
        pagina(m_forn->PgCtrolMdCadastro, m_forn->TBSheetMdCadastroDados);
    }

    TFrmCdFornecedor* m_forn = nullptr;
};
