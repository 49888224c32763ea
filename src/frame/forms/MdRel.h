#pragma once
#include "frame/forms/TelaMdi.h"
#include "platform/db/Consulta.h"
#include "platform/report/Relatorio.h"

#include <QImage>

// The older report base form: Letter, portrait, a page header with the company name, the program
// line, the title, the page number and the date and time. A report screen sets its title in
// QRLblTitulo, runs its query in ADOQryRelDados (or gives QRMdRel rows of its own) and adds its
// bands to QRMdRel; Preview() lays it out and shows it.
class TFrmMdRel : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFrmMdRel(QWidget* parent = nullptr);

    // Opens ADOQryConfig and puts the company name in QRLblEmpresa. Runs before the screen is first
    // shown, and at the latest before the first layout; subclasses call it first.
    void FormCreate() override;
    // Moves a form to the top-left corner and sizes it to the whole screen.
    void Redimensionar(QWidget* Sender);

    // Preview (maximised); false when there is nothing to show.
    bool Preview();
    // Print dialog, then printing; false when cancelled or nothing to print.
    bool Print();

    zv::rel::Relatorio QRMdRel;
    zv::rel::Banda* QRB1;
    zv::rel::Elemento* QRLblEmpresa;
    zv::rel::Elemento* QRLblPrograma;
    zv::rel::Elemento* QRLblTitulo;
    zv::rel::Elemento* QRLblPagina;
    zv::rel::Elemento* QRSysData1;
    zv::rel::Elemento* QRSysData2;
    zv::rel::Elemento* QRShape1;
    // The report's data; when it has been executed, its rows are read at every layout.
    zv::db::Consulta ADOQryRelDados;
    // The configuration row (dsMenPromocional, nmEmpresa, dsPrazoOrcamento, dsEndereco, dsCgc,
    // dsInscricao, dsCidade), for the subclasses' own labels too.
    zv::rel::Dados ADOQryConfig;

protected:
    // The report's before-print event (runs before every layout; the data is already read).
    virtual void QRMdRelBeforePrint() {}
    // Turns QRMdRel to Letter in landscape: the header's frame, company, program and title widen by
    // the extra width and the page number and date move to the new right edge. Returns the new
    // usable width.
    double cartaPaisagem();

private:
    void antesDeImprimir();
    bool m_configAberta = false;
};

// The newer report base form: Letter, portrait, a title band with the logo, company name,
// address, CNPJ, phone, e-mail, page and printing date and time. Never shown itself: a report
// screen adds its bands and data to QuickRep1 and previews it.
class TformMDRel3 : public QWidget {
    Q_OBJECT
public:
    explicit TformMDRel3(QWidget* parent = nullptr);

    // Loads the logo and opens adoQryCabecalho (run by the constructor).
    void FormCreate();
    // The CNPJ as printed: its 14 characters (digits, or letters in an alphanumeric CNPJ) as
    // 00.000.000/0000-00, a store's CPF as 000.000.000-00 (zv::documento).
    static QString qrCNPJPrint(const QString& cnpj);
    // The company logo: the login's LogoMarca as JPEG, else as bitmap; without one, the file
    // "Logo_Cupom.JPG" of the current folder; a null picture when there is none.
    static QImage CarregaLogo();

    bool Preview();
    bool Print();

    zv::rel::Relatorio QuickRep1;
    zv::rel::Banda* QRBand1;
    zv::rel::Elemento* qrImage;
    zv::rel::Elemento* qrNmEmpresa;
    zv::rel::Elemento* qrEndereco;
    zv::rel::Elemento* qrCNPJ;
    zv::rel::Elemento* QRDBText2;
    zv::rel::Elemento* QRDBText3;
    zv::rel::Elemento* QRSysData1;
    zv::rel::Elemento* QRSysData2;
    zv::rel::Elemento* QRSysData3;
    zv::rel::Elemento* QRLabel8; // the subclass's title; not printed until it is made visible
    // logomarca, nmEmpresa, endereco, telefone, email, CNPJ, nrGarantiaPecas, nrGarantiaServicos
    zv::rel::Dados adoQryCabecalho;

protected:
    // The report's before-print event.
    virtual void QuickRep1BeforePrint() {}
};
